#pragma once

#include <string>

// The vendor's web server, fixed when the program is built (host, or
// host:port): it publishes the version file and the product page.
class VendorServer
{
public:
    static std::string Host();
    static std::string VersionFile();  // plain HTTP
    static std::string ProductPage();  // HTTPS
};
