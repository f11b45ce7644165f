// The logbook's records as the functions that take the shown ones want them.
#pragma once

#include "noctilog/logbook/LogbookFolder.h"

#include <vector>

inline std::vector<const LogbookRecord*> RecordPointers(const std::vector<LogbookRecord>& records)
{
    std::vector<const LogbookRecord*> pointers;
    for (const LogbookRecord& record : records)
        pointers.push_back(&record);
    return pointers;
}
