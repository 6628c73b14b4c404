// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What the solver needs from its surroundings: the event pump, the stop flag and the two status
// labels of the main window. The window fills these in; tests and the command-line tool use fakes.
#include <string>

class SolverHost {
public:
    virtual ~SolverHost() = default;
    virtual void DoEvents() = 0;  // the event pump (time-sliced by the window)
    // The event pump while the solver's own threads work and this one waits, called about every
    // millisecond: seldom enough to look at the clock on every call.
    virtual void DoEventsWhileWaiting() { DoEvents(); }
    virtual bool StopFlag() const = 0;                         // the shared stop flag
    virtual void SetInfoCaption(const std::string& text) = 0;  // label lblInfo's caption
    virtual void SetInfoVisible(bool visible) = 0;             // label lblInfo's visibility
    virtual void ShowIskluchenie() = 0;                        // makes label lblIskluchenie visible
};

// A host with nothing behind it: no events, never stopped, labels ignored.
class NullSolverHost : public SolverHost {
public:
    void DoEvents() override { }
    bool StopFlag() const override { return false; }
    void SetInfoCaption(const std::string&) override { }
    void SetInfoVisible(bool) override { }
    void ShowIskluchenie() override { }
};
