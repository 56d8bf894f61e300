/*
 * Answers with text fixed when the program is built; a build that leaves GLIMCLOCK_VERSION
 * undefined stops at the #error.
 */
#include "common/logic/ProgramIdentity.h"

#ifndef GLIMCLOCK_VERSION
#error "GLIMCLOCK_VERSION must be defined by the build"
#endif

namespace ProgramIdentity
{
const char* Name()
{
    return "GlimClock";
}

const char* Vendor()
{
    return "Korvel Software";
}

const char* Version()
{
    return GLIMCLOCK_VERSION;
}
}  // namespace ProgramIdentity
