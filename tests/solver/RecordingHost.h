// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A solver host for tests: counts pump calls, records the labels' changes, and raises the stop
// flag inside a chosen pump call (or holds it from the start). It notes a call from any thread but
// the one that made it: the solver's worker threads must never reach the host.
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "SolverHost.h"

class RecordingHost : public SolverHost {
public:
    uint64_t stopAtPump = 0;  // the pump call (1-based) that raises the flag; 0: none
    bool flag = false;
    uint64_t pumps = 0;
    uint64_t flagLooks = 0;
    std::vector<std::string> captions;
    std::vector<std::string> labelLog;  // "caption:<text>", "visible:<0|1>", "iskluchenie", in order
    const std::thread::id owner = std::this_thread::get_id();
    bool foreignCall = false;

    void DoEvents() override
    {
        Note();
        ++pumps;
        if (pumps == stopAtPump) {
            flag = true;
        }
    }
    bool StopFlag() const override
    {
        const_cast<RecordingHost*>(this)->Note();
        ++const_cast<RecordingHost*>(this)->flagLooks;
        return flag;
    }
    void SetInfoCaption(const std::string& text) override
    {
        Note();
        captions.push_back(text);
        labelLog.push_back("caption:" + text);
    }
    void SetInfoVisible(bool visible) override
    {
        Note();
        labelLog.push_back(visible ? "visible:1" : "visible:0");
    }
    void ShowIskluchenie() override
    {
        Note();
        labelLog.push_back("iskluchenie");
    }

private:
    void Note()
    {
        if (std::this_thread::get_id() != owner) {
            foreignCall = true;
        }
    }
};
