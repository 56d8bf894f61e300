// Reads a module's resources through the calls the program and the shell
// use, and prints what Windows made of them, one item a line, for
// check_resources.py to hold against the artwork.
//
//   resource_probe.exe            this program's own resources, and what its
//                                 manifest did to the process
//   resource_probe.exe FILE.exe   another program's resources
#ifndef UNICODE
#define UNICODE
#endif
#define _WIN32_WINNT 0x0A00
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>

static const int kIconSizes[] = {16, 20, 24, 32, 40, 48, 64, 128, 256};
static const wchar_t* const kStrings[] = {
    L"CompanyName", L"FileDescription", L"FileVersion", L"InternalName", L"LegalCopyright",
    L"OriginalFilename", L"ProductName", L"ProductVersion",
};

static void PrintUtf8(const wchar_t* text)
{
    char buf[1024];
    if (!WideCharToMultiByte(CP_UTF8, 0, text, -1, buf, sizeof buf, NULL, NULL))
        buf[0] = 0;
    fputs(buf, stdout);
}

static void PrintName(const wchar_t* name)
{
    if (IS_INTRESOURCE(name))
        printf("#%u", (unsigned)(ULONG_PTR)name);
    else
        PrintUtf8(name);
}

static void PrintHex(const unsigned char* p, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        printf("%02x", p[i]);
}

// The pixels of a bitmap as 32-bit BGRA rows from the top.
static unsigned char* Pixels(HBITMAP bitmap, int w, int h)
{
    BITMAPINFO bi = {0};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    unsigned char* buf = calloc((size_t)w * h, 4);
    HDC dc = CreateCompatibleDC(NULL);
    int rows = GetDIBits(dc, bitmap, 0, h, buf, &bi, DIB_RGB_COLORS);
    DeleteDC(dc);
    if (rows != h)
    {
        free(buf);
        return NULL;
    }
    return buf;
}

static BOOL CALLBACK ListName(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR tag)
{
    (void)module;
    (void)type;
    printf("%s ", (const char*)tag);
    PrintName(name);
    printf("\n");
    return TRUE;
}

static BOOL CALLBACK ShowBitmap(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR tag)
{
    (void)type;
    (void)tag;
    // as the toolkit loads a bitmap resource
    HBITMAP b = (HBITMAP)LoadImageW(module, name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    printf("bitmap ");
    PrintName(name);
    BITMAP bm;
    if (!b || !GetObjectW(b, sizeof bm, &bm))
    {
        printf(" unloadable\n");
        return TRUE;
    }
    printf(" %ld %ld %u ", bm.bmWidth, bm.bmHeight, bm.bmBitsPixel);
    unsigned char* px = Pixels(b, bm.bmWidth, bm.bmHeight);
    if (px)
        PrintHex(px, (size_t)bm.bmWidth * bm.bmHeight * 4);
    printf("\n");
    free(px);
    DeleteObject(b);
    return TRUE;
}

static void ShowIcons(HMODULE module)
{
    HRSRC group = FindResourceW(module, L"PROGRAMICON", RT_GROUP_ICON);
    if (!group)
    {
        printf("icon none\n");
        return;
    }
    PBYTE dir = LockResource(LoadResource(module, group));
    for (size_t i = 0; i < sizeof kIconSizes / sizeof kIconSizes[0]; ++i)
    {
        const int s = kIconSizes[i];
        // the entry the shell picks for this size, and its own header
        const int id = LookupIconIdFromDirectoryEx(dir, TRUE, s, s, LR_DEFAULTCOLOR);
        HRSRC r = FindResourceW(module, MAKEINTRESOURCEW(id), RT_ICON);
        if (!r)
        {
            printf("icon %d missing\n", s);
            continue;
        }
        PBYTE data = LockResource(LoadResource(module, r));
        const DWORD size = SizeofResource(module, r);
        const BOOL png = size > 8 && memcmp(data, "\x89PNG", 4) == 0;
        int entry = png ? (int)((data[16] << 24) | (data[17] << 16) | (data[18] << 8) | data[19])
                        : (int)((BITMAPINFOHEADER*)data)->biWidth;
        HICON h = CreateIconFromResourceEx(data, size, TRUE, 0x00030000, s, s, LR_DEFAULTCOLOR);
        ICONINFO ii;
        BITMAP bm;
        if (!h || !GetIconInfo(h, &ii) || !ii.hbmColor || !GetObjectW(ii.hbmColor, sizeof bm, &bm))
        {
            printf("icon %d %s %d unloadable\n", s, png ? "png" : "bmp", entry);
            continue;
        }
        // and as the toolkit asks for the icon by name at a size
        HICON byName = (HICON)LoadImageW(module, L"PROGRAMICON", IMAGE_ICON, s, s, LR_DEFAULTCOLOR);
        printf("icon %d %s %d %ld %ld %s ", s, png ? "png" : "bmp", entry, bm.bmWidth, bm.bmHeight,
               byName ? "named" : "unnamed");
        unsigned char* px = Pixels(ii.hbmColor, bm.bmWidth, bm.bmHeight);
        if (px)
            PrintHex(px, (size_t)bm.bmWidth * bm.bmHeight * 4);
        printf("\n");
        free(px);
        DeleteObject(ii.hbmColor);
        DeleteObject(ii.hbmMask);
        DestroyIcon(h);
        if (byName)
            DestroyIcon(byName);
    }
}

static void ShowVersion(const wchar_t* path)
{
    DWORD ignored;
    const DWORD size = GetFileVersionInfoSizeW(path, &ignored);
    void* info = size ? malloc(size) : NULL;
    if (!info || !GetFileVersionInfoW(path, 0, size, info))
    {
        printf("version none\n");
        free(info);
        return;
    }
    VS_FIXEDFILEINFO* fixed;
    UINT len;
    if (VerQueryValueW(info, L"\\", (void**)&fixed, &len) && len >= sizeof *fixed)
        printf("fixed %lu.%lu.%lu.%lu %lu.%lu.%lu.%lu %#lx %#lx\n", fixed->dwFileVersionMS >> 16,
               fixed->dwFileVersionMS & 0xffff, fixed->dwFileVersionLS >> 16,
               fixed->dwFileVersionLS & 0xffff, fixed->dwProductVersionMS >> 16,
               fixed->dwProductVersionMS & 0xffff, fixed->dwProductVersionLS >> 16,
               fixed->dwProductVersionLS & 0xffff, fixed->dwFileOS, fixed->dwFileType);
    WORD* tr;
    if (VerQueryValueW(info, L"\\VarFileInfo\\Translation", (void**)&tr, &len) && len >= 4)
        printf("translation %04x%04x\n", tr[0], tr[1]);
    for (size_t i = 0; i < sizeof kStrings / sizeof kStrings[0]; ++i)
    {
        wchar_t key[128];
        wchar_t* value;
        swprintf(key, 128, L"\\StringFileInfo\\040904B0\\%ls", kStrings[i]);
        printf("string ");
        PrintUtf8(kStrings[i]);
        if (VerQueryValueW(info, key, (void**)&value, &len) && len)
        {
            printf(" ");
            PrintUtf8(value);
        }
        printf("\n");
    }
    free(info);
}

static void ShowManifest(HMODULE module)
{
    HRSRC r = FindResourceW(module, MAKEINTRESOURCEW(1), RT_MANIFEST);
    printf("manifest ");
    if (r)
        PrintHex(LockResource(LoadResource(module, r)), SizeofResource(module, r));
    printf("\n");
}

// What the manifest did to the process, where Wine shows it: the common
// controls come from the side-by-side store only when the manifest asks for
// version 6. (Wine reports every process as per-monitor aware, manifest or
// not, so the DPI settings are checked in the manifest's text only.)
static void ShowProcess(void)
{
    HMODULE comctl = LoadLibraryW(L"comctl32.dll");
    wchar_t where[MAX_PATH] = L"?";
    if (comctl)
        GetModuleFileNameW(comctl, where, MAX_PATH);
    printf("comctl ");
    PrintUtf8(where);
    printf("\n");
}

int wmain(int argc, wchar_t** argv)
{
    wchar_t self[MAX_PATH];
    const wchar_t* path = self;
    HMODULE module = GetModuleHandleW(NULL);
    if (argc > 1)
    {
        path = argv[1];
        module = LoadLibraryExW(path, NULL, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        if (!module)
        {
            printf("error cannot open the module: %lu\n", GetLastError());
            return 1;
        }
    }
    else
    {
        GetModuleFileNameW(NULL, self, MAX_PATH);
        ShowProcess();
    }
    EnumResourceNamesW(module, RT_GROUP_ICON, ListName, (LONG_PTR) "groupicon");
    ShowIcons(module);
    EnumResourceNamesW(module, RT_BITMAP, ShowBitmap, 0);
    ShowVersion(path);
    ShowManifest(module);
    printf("end\n");
    return 0;
}
