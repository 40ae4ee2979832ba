/*
 * Gathers device facts from the engine and the Android system class, keeping nothing between
 * calls. CurrentClass only collects the three readings; the decision sits in ClassOf, which
 * depends on its arguments alone.
 */
#include "common/helpers/DeviceInfo.h"

#include <string>

#include "engine/app/Application.h"
#include "engine/app/SystemInfo.h"
#include "engine/java/AndroidJavaClass.h"
#include "engine/java/AndroidJavaException.h"

std::string DeviceInfo::UUID() { return Engine::Application::DeviceUniqueIdentifier(); }

std::string DeviceInfo::OperationSystemVersion() {
    try {
        Engine::AndroidJavaClass version("android.os.Build$VERSION");
        return version.GetStatic<std::string>("RELEASE");
    } catch (const Engine::AndroidJavaException&) {
        return {};
    }
}

DeviceInfo::PerformanceClass DeviceInfo::CurrentClass() {
    return ClassOf(Engine::SystemInfo::ProcessorFrequency(), Engine::SystemInfo::SystemMemorySize(),
                   Engine::SystemInfo::ProcessorCount());
}

DeviceInfo::PerformanceClass DeviceInfo::ClassOf(int processorFrequencyMhz, int systemMemoryMb, int processorCount) {
    // One failing reading is enough: 1399 MHz gives TooLow whatever the rest, while exactly 1400
    // MHz, 1000 MB and 4 cores give High.
    if (processorFrequencyMhz < LIMIT_PROCESSOR_MHZ || systemMemoryMb < LIMIT_RAM_MB ||
        processorCount < LIMIT_PROCESSOR_CORES)
        return PerformanceClass::TooLow;
    return PerformanceClass::High;
}
