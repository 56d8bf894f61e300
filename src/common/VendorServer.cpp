#include "common/VendorServer.h"

// Compiled once per program: a test build points at the loopback host.
#ifndef GLIMCLOCK_VENDOR_HOST
#error "GLIMCLOCK_VENDOR_HOST must name the vendor's web server"
#endif

std::string VendorServer::Host()
{
    return GLIMCLOCK_VENDOR_HOST;
}

std::string VendorServer::VersionFile()
{
    return "http://" + Host() + "/soft/versions.txt";
}

std::string VendorServer::ProductPage()
{
    return "https://" + Host() + "/soft/glimclock/";
}
