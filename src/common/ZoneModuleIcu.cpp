/*
 * Answers time zone questions through ICU behind plain C functions whose signatures match the
 * pointer types in the header. A caller opens a zone by name, passes the handle to the offset
 * function as often as it likes, and ends with the close function. Listing needs no handle: it
 * walks ICU's zones and reports each through a callback.
 */
#include "common/ZoneModule.h"

#include <unicode/locid.h>
#include <unicode/strenum.h>
#include <unicode/timezone.h>
#include <unicode/tznames.h>
#include <unicode/unistr.h>

#include <memory>
#include <string>

#define GLIM_EXPORT extern "C" __attribute__((visibility("default")))

namespace
{
std::string Utf8(const icu::UnicodeString& text)
{
    std::string out;
    text.toUTF8String(out);
    return out;
}
}  // namespace

GLIM_EXPORT void* glim_zone_open(const char* zone)
{
    std::unique_ptr<icu::TimeZone> tz(
        icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zone)));
    // An unknown name gives ICU's "Etc/Unknown", which behaves as UTC.
    if (!tz || *tz == icu::TimeZone::getUnknown())
        return nullptr;
    // The caller owns the zone from here on and gives it back through glim_zone_close.
    return tz.release();
}

GLIM_EXPORT void glim_zone_close(void* zone)
{
    delete static_cast<icu::TimeZone*>(zone);
}

GLIM_EXPORT int glim_zone_offset(void* zone, double utcMillis)
{
    int32_t raw = 0;
    int32_t dst = 0;
    UErrorCode status = U_ZERO_ERROR;
    // The false says that utcMillis is UTC, not local time. Both parts come back in milliseconds:
    // 3600000 raw and 3600000 summer time give 7200 seconds.
    static_cast<icu::TimeZone*>(zone)->getOffset(utcMillis, false, raw, dst, status);
    return U_SUCCESS(status) ? (raw + dst) / 1000 : 0;
}

GLIM_EXPORT void glim_zone_list(const char* locale, double utcMillis, GlimZoneEach each,
                                void* context)
{
    const icu::Locale language(locale);
    UErrorCode status = U_ZERO_ERROR;
    // Without names the listing still runs; cities are then passed on as empty strings.
    std::unique_ptr<icu::TimeZoneNames> names(icu::TimeZoneNames::createInstance(language, status));
    if (U_FAILURE(status))
        names.reset();
    // ICU calls do nothing when handed a failed status, so a failure to get the names would
    // otherwise end the listing too.
    status = U_ZERO_ERROR;
    // Canonical location zones: one per place, without the aliases and the
    // fixed "Etc/GMT+5" kind.
    std::unique_ptr<icu::StringEnumeration> ids(icu::TimeZone::createTimeZoneIDEnumeration(
        UCAL_ZONE_TYPE_CANONICAL_LOCATION, nullptr, nullptr, status));
    if (U_FAILURE(status) || !ids)
        return;
    while (const icu::UnicodeString* id = ids->snext(status))
    {
        if (U_FAILURE(status))
            break;
        icu::UnicodeString city;
        if (names)
            names->getExemplarLocationName(*id, city);
        char regionCode[8] = {};
        UErrorCode regionStatus = U_ZERO_ERROR;
        icu::TimeZone::getRegion(*id, regionCode, sizeof regionCode, regionStatus);
        icu::UnicodeString region;
        // "001" stands for the whole world, which is no country, so the region stays empty.
        if (U_SUCCESS(regionStatus) && regionCode[0] && std::string(regionCode) != "001")
            icu::Locale("", regionCode).getDisplayCountry(language, region);
        std::unique_ptr<icu::TimeZone> tz(icu::TimeZone::createTimeZone(*id));
        int32_t raw = 0;
        int32_t dst = 0;
        UErrorCode offsetStatus = U_ZERO_ERROR;
        tz->getOffset(utcMillis, false, raw, dst, offsetStatus);
        // The three texts are temporaries that die when the callback returns; it must copy
        // whatever it keeps.
        each(context, Utf8(*id).c_str(), Utf8(city).c_str(), Utf8(region).c_str(),
             (raw + dst) / 1000);
    }
}
