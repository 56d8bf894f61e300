// A pointer for a wlroots compositor without input devices, through its
// virtual pointer protocol (zwlr_virtual_pointer_v1), whose client bindings
// Debian does not ship: the few requests used are declared here.
//
//   virtual-pointer WIDTH HEIGHT STEP...
//
// WIDTH and HEIGHT: the extent of the output layout. Steps, in order:
// "move X Y" puts the pointer at (X, Y) of the layout, "press" and "release"
// the left button, "right" clicks the right one, "wait MS" pauses.
#include <wayland-client.h>

#include <linux/input-event-codes.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <unistd.h>

namespace
{
const wl_interface* kNone[4] = {nullptr, nullptr, nullptr, nullptr};

const wl_message kPointerRequests[] = {
    {"motion", "uff", kNone},
    {"motion_absolute", "uuuuu", kNone},
    {"button", "uuu", kNone},
    {"axis", "uuf", kNone},
    {"frame", "", kNone},
    {"axis_source", "u", kNone},
    {"axis_stop", "uu", kNone},
    {"axis_discrete", "uufi", kNone},
    {"destroy", "", kNone},
};
const wl_interface kPointerInterface = {"zwlr_virtual_pointer_v1", 2, 9, kPointerRequests, 0,
                                        nullptr};

const wl_interface* kCreateTypes[] = {&wl_seat_interface, &kPointerInterface};
const wl_message kManagerRequests[] = {
    {"create_virtual_pointer", "?on", kCreateTypes},
    {"destroy", "", kNone},
};
const wl_interface kManagerInterface = {"zwlr_virtual_pointer_manager_v1", 1, 2,
                                        kManagerRequests, 0, nullptr};

enum
{
    MOTION_ABSOLUTE = 1,
    BUTTON = 2,
    FRAME = 4,
    DESTROY = 8
};

struct Globals
{
    wl_seat* seat = nullptr;
    wl_proxy* manager = nullptr;
};

void OnGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t)
{
    auto* globals = static_cast<Globals*>(data);
    if (std::strcmp(interface, "wl_seat") == 0 && !globals->seat)
        globals->seat =
            static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    else if (std::strcmp(interface, kManagerInterface.name) == 0)
        globals->manager =
            static_cast<wl_proxy*>(wl_registry_bind(registry, name, &kManagerInterface, 1));
}
void OnGlobalRemoved(void*, wl_registry*, uint32_t) {}
const wl_registry_listener kListener = {OnGlobal, OnGlobalRemoved};

uint32_t Now()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<uint32_t>(t.tv_sec * 1000 + t.tv_nsec / 1000000);
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
    {
        std::fprintf(stderr, "usage: virtual-pointer WIDTH HEIGHT STEP...\n");
        return 2;
    }
    const uint32_t width = std::strtoul(argv[1], nullptr, 10);
    const uint32_t height = std::strtoul(argv[2], nullptr, 10);
    wl_display* display = wl_display_connect(nullptr);
    if (!display)
    {
        std::fprintf(stderr, "virtual-pointer: no compositor\n");
        return 1;
    }
    Globals globals;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kListener, &globals);
    wl_display_roundtrip(display);
    if (!globals.manager)
    {
        std::fprintf(stderr, "virtual-pointer: the compositor offers no virtual pointer\n");
        return 1;
    }
    wl_proxy* pointer = wl_proxy_marshal_constructor(globals.manager, 0, &kPointerInterface,
                                                     globals.seat, nullptr);
    wl_display_roundtrip(display);
    // Clients bind the seat's new pointer only now.
    usleep(300 * 1000);
    for (int i = 3; i < argc; ++i)
    {
        const std::string step = argv[i];
        if (step == "move" && i + 2 < argc)
        {
            const uint32_t x = std::strtoul(argv[++i], nullptr, 10);
            const uint32_t y = std::strtoul(argv[++i], nullptr, 10);
            wl_proxy_marshal(pointer, MOTION_ABSOLUTE, Now(), x, y, width, height);
        }
        else if (step == "press" || step == "release")
            wl_proxy_marshal(pointer, BUTTON, Now(), BTN_LEFT,
                             step == "press" ? WL_POINTER_BUTTON_STATE_PRESSED
                                             : WL_POINTER_BUTTON_STATE_RELEASED);
        else if (step == "right")
        {
            wl_proxy_marshal(pointer, BUTTON, Now(), BTN_RIGHT, WL_POINTER_BUTTON_STATE_PRESSED);
            wl_proxy_marshal(pointer, FRAME);
            wl_proxy_marshal(pointer, BUTTON, Now(), BTN_RIGHT, WL_POINTER_BUTTON_STATE_RELEASED);
        }
        else if (step == "wait" && i + 1 < argc)
        {
            wl_display_roundtrip(display);
            usleep(std::strtoul(argv[++i], nullptr, 10) * 1000);
            continue;
        }
        else
        {
            std::fprintf(stderr, "virtual-pointer: unknown step '%s'\n", step.c_str());
            return 2;
        }
        wl_proxy_marshal(pointer, FRAME);
        wl_display_roundtrip(display);
    }
    wl_proxy_marshal(pointer, DESTROY);
    wl_proxy_destroy(pointer);
    wl_display_roundtrip(display);
    wl_display_disconnect(display);
    return 0;
}

// Run inside the compositor's session as its user, this tool gets none of
// the test run's sanitizer settings: it carries the one it needs, the same
// as tests/lsan.supp's for the Wayland client library.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libwayland-client.so\n";
}
