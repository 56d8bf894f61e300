#pragma once

#include "app/logic/CommandLine.h"

// What the toolkit is told before it starts, from the command line and the
// session it starts in.
class ToolkitOptions
{
public:
    // Called once, just before the toolkit is entered.
    static void Apply(const CommandLine::Outcome& args);
};
