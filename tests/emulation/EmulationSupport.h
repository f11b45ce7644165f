// Small helpers shared by the tests on the emulated bus.
#pragma once

#include "sensora/camera/Protocol.h"
#include "tests/emulation/ClientRun.h"
#include "tests/emulation/EmulatedBus.h"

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

// The scripted devices answer bare request numbers and selectors, as a camera
// knows them; the transfers a test expects are written with the library's
// names, whose values tests/sensora/ProtocolTest.cpp pins.

// A reading transfer as a camera receives it.
inline Transfer Get(int request, int selector, int index, std::uint8_t reply)
{
    return Transfer{CAM_REQTYPE_GET, request, selector, index, CAM_VALUE_LENGTH, CAM_CONTROL_TIMEOUT_MS, {reply}};
}

// A setting transfer as a camera receives it.
inline Transfer Set(int request, int selector, int index, std::vector<std::uint8_t> data)
{
    const int length = int(data.size());
    return Transfer{CAM_REQTYPE_SET, request, selector, index, length, CAM_CONTROL_TIMEOUT_MS, std::move(data)};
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
