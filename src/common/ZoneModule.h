#pragma once

// The functions of the zone module, a small shared library of the program's
// own that holds everything it asks of ICU. It is opened only when a clock
// first needs a zone other than the system's, so a clock on the system's
// zone never maps ICU's libraries nor pays for their relocations.
extern "C" {
// A zone by IANA name; null when ICU does not know it. Closed with the next.
typedef void* (*GlimZoneOpen)(const char* zone);
typedef void (*GlimZoneClose)(void* zone);
// Seconds east of UTC in the zone at a moment (milliseconds since the epoch).
typedef int (*GlimZoneOffset)(void* zone, double utcMillis);
// Every location zone ICU knows, with its city and region named in the
// language of `locale` ("de_DE", "ja") and its offset at the moment given.
typedef void (*GlimZoneEach)(void* context, const char* id, const char* city,
                             const char* region, int offset);
typedef void (*GlimZoneList)(const char* locale, double utcMillis, GlimZoneEach each,
                             void* context);
}
