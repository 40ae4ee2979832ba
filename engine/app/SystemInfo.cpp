/*
 * Answers each question afresh from sysfs, procfs, sysconf or the standard library, and gives 0
 * when the source cannot be read. The one piece of shared state is the test override, kept through
 * ServiceState, which TotalReservedMemory consults before it reads the process figures.
 */
#include "engine/app/SystemInfo.h"

#include <unistd.h>

#include <exception>
#include <fstream>
#include <string>
#include <thread>

#include "engine/runtime/ServiceState.h"

namespace Engine {

namespace {

struct SystemInfoState {
    // Empty means the system's figure is used; a stored 0 still counts as an override.
    std::optional<std::uint64_t> reservedMemoryOverride;
};
SystemInfoState& State() { return ServiceState<SystemInfoState>(); }

} // namespace

int SystemInfo::ProcessorFrequency() {
    std::ifstream maxFrequency("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq");
    long long kilohertz = 0;
    // The file counts in kilohertz, so 3600000 gives 3600. A file that is missing or unreadable
    // fails the extraction and leads on to cpuinfo.
    if (maxFrequency >> kilohertz && kilohertz > 0) return static_cast<int>(kilohertz / 1000);
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line;
    while (std::getline(cpuinfo, line)) {
        if (line.rfind("cpu MHz", 0) != 0) continue;
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) break;
        try {
            // The cast drops the fraction: "2400.123" gives 2400.
            return static_cast<int>(std::stod(line.substr(colon + 1)));
        } catch (const std::exception&) {
            return 0;
        }
    }
    return 0;
}

int SystemInfo::ProcessorCount() { return static_cast<int>(std::thread::hardware_concurrency()); }

int SystemInfo::SystemMemorySize() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    // Widened before multiplying, so the byte total is not limited by the width of long: 4194304
    // pages of 4096 bytes give 16384.
    return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

std::uint64_t SystemInfo::TotalReservedMemory() {
    if (State().reservedMemoryOverride) return *State().reservedMemoryOverride;
    // statm: total program size, then resident pages.
    std::ifstream statm("/proc/self/statm");
    unsigned long long size = 0, resident = 0;
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (!(statm >> size >> resident) || pageSize <= 0) return 0;
    return static_cast<std::uint64_t>(resident) * static_cast<std::uint64_t>(pageSize);
}

void SystemInfo::SetTotalReservedMemoryForTests(std::optional<std::uint64_t> bytes) { State().reservedMemoryOverride = bytes; }

} // namespace Engine
