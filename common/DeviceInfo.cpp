/*
 * Reports the device's identifier and system version and sorts the device into a performance
 * class. CurrentClass gathers clock speed, memory and processor count from the system and hands
 * them to ClassOf, which decides from its arguments and the limits alone.
 */
#include "common/DeviceInfo.h"

#include <unistd.h>

#include <fstream>
#include <string>
#include <thread>

#include "engine/app/Application.h"
#include "engine/java/AndroidJavaClass.h"
#include "engine/java/AndroidJavaException.h"

namespace {

// The fastest clock of the first processor, in MHz; 0 when the system does not say.
int ProcessorFrequencyMhz() {
    std::ifstream maxFrequency("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq");
    long long kilohertz = 0;
    // The kernel gives this value in kilohertz: 2400000 becomes 2400 MHz. A missing, unreadable or
    // zero value falls through to the processor list.
    if (maxFrequency >> kilohertz && kilohertz > 0) return static_cast<int>(kilohertz / 1000);
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line;
    while (std::getline(cpuinfo, line)) {
        if (line.rfind("cpu MHz", 0) != 0) continue;
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) break;
        try {
            // The text after the colon may start with a space, which stod skips; the fraction is
            // cut off, so 2394.5 gives 2394.
            return static_cast<int>(std::stod(line.substr(colon + 1)));
        } catch (const std::exception&) {
            return 0;
        }
    }
    return 0;
}

int SystemMemoryMb() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    // The product is widened first because it can exceed a 32-bit long: 1048576 pages of 4096
    // bytes are 4 GiB, giving 4096.
    return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

} // namespace

std::string DeviceInfo::UUID() { return Engine::Application::DeviceUniqueIdentifier(); }

std::string DeviceInfo::OperationSystemVersion() {
    try {
        Engine::AndroidJavaClass version("android.os.Build$VERSION");
        return version.GetStatic<std::string>("RELEASE");
    } catch (const Engine::AndroidJavaException&) {
        // A failed Java call leaves the version empty instead of passing the exception to the
        // caller.
        return {};
    }
}

DeviceInfo::PerformanceClass DeviceInfo::CurrentClass() {
    return ClassOf(ProcessorFrequencyMhz(), SystemMemoryMb(), static_cast<int>(std::thread::hardware_concurrency()));
}

DeviceInfo::PerformanceClass DeviceInfo::ClassOf(int processorFrequencyMhz, int systemMemoryMb, int processorCount) {
    // One value below its limit is enough for TooLow, while a value equal to its limit passes. A
    // reading of 0, meaning unknown, counts as below any positive limit.
    if (processorFrequencyMhz < LIMIT_PROCESSOR_MHZ || systemMemoryMb < LIMIT_RAM_MB ||
        processorCount < LIMIT_PROCESSOR_CORES)
        return PerformanceClass::TooLow;
    return PerformanceClass::High;
}
