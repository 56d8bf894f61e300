#pragma once

#include <string>

// A zone named in the preferences file that the system's database does not
// know (a file from another machine, a zone since renamed): the clock shows
// the system's zone instead and says so once, while its settings keep the
// name, so the file keeps it too until the user picks another zone.
class ZoneFallback
{
public:
    struct Outcome
    {
        bool system;  // show the system's zone
        bool tell;    // say so now
    };

    // For the clock's zone `stored` (empty: the system's), known or not.
    Outcome Check(const std::string& stored, bool known);

private:
    std::string m_told;  // the last zone the user was told of
};
