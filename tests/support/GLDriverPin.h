// For tests that open a window: SDL ends its EGL display when the window goes, which unloads
// Mesa's driver, and the leak checker then cannot tell the driver's own allocations from
// ours. Pinning the loaded GL driver modules for the rest of the run keeps them attributable.
#pragma once

#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <string>
#include <vector>

namespace TestSupport {

// Keeps every GL driver module loaded now in memory until the process ends.
inline void PinGLDriver() {
    std::vector<std::string> paths;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            const char* name = info->dlpi_name;
            if (name && (std::strstr(name, "/dri/") || std::strstr(name, "libEGL_mesa") || std::strstr(name, "libgallium") ||
                         std::strstr(name, "libLLVM") || std::strstr(name, "libglapi")))
                static_cast<std::vector<std::string>*>(data)->push_back(name);
            return 0;
        },
        &paths);
    for (const std::string& path : paths) dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

} // namespace TestSupport
