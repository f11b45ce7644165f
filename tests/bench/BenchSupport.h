// Small helpers shared by the bench's tests.
#pragma once

#include "ClientRun.h"
#include "EmulatedBus.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

// "001/002": the bus and device names the USB library gives the device.
inline std::string BusNames(const ScriptedDevice& device)
{
    char names[16];
    std::snprintf(names, sizeof names, "001/%03d", device.deviceNumber());
    return names;
}

// A reading transfer as a camera receives it.
inline Transfer Get(int request, int selector, int index, std::uint8_t reply)
{
    return Transfer{0xC0, request, selector, index, 1, 250, {reply}};
}

// A setting transfer as a camera receives it.
inline Transfer Set(int request, int selector, int index, std::vector<std::uint8_t> data)
{
    return Transfer{0x40, request, selector, index, int(data.size()), 250, std::move(data)};
}

inline std::vector<std::string> Described(const std::vector<Transfer>& transfers)
{
    std::vector<std::string> texts;
    for (const Transfer& transfer : transfers)
        texts.push_back(Describe(transfer));
    return texts;
}

inline bool Asked(const ScriptedDevice& device, int request, int selector)
{
    for (const Transfer& transfer : device.vendorTransfers()) {
        if (transfer.request == request && transfer.value == selector)
            return true;
    }
    return false;
}

// The client must have run to its end with nothing reported by the sanitizers.
#define ASSERT_CLIENT_OK(run) ASSERT_EQ((run).exitStatus, 0) << (run).clientStderr
