// DeviceInfo: facts about the device: its unique identifier, the system's release name, and
// a coarse performance class from the processor speed, memory and core count.
#pragma once

#include <string>

// Static device facts.
class DeviceInfo {
public:
    // Coarse performance classes; only TooLow and High are ever answered.
    enum class PerformanceClass { TooLow = 0, iPhone4 = 1, iPhone4S = 2, iPad3 = 3, iPad4 = 4, iPhone5 = 5, High = 6 };

    static constexpr int LIMIT_PROCESSOR_MHZ = 1400;
    static constexpr int LIMIT_RAM_MB = 1000;
    static constexpr int LIMIT_PROCESSOR_CORES = 4;

    // The engine's unique identifier of the device.
    static std::string UUID();
    // The field "RELEASE" of the Java class "android.os.Build$VERSION"; "" where that class
    // does not exist (the desktop).
    static std::string OperationSystemVersion();
    // ClassOf the running machine, as the engine's SystemInfo reads it. A fact the system
    // does not tell (a processor speed inside a container, say) counts as 0, so such a
    // machine reads TooLow.
    static PerformanceClass CurrentClass();
    // TooLow when the processor is slower than 1400 MHz, the memory below 1000 MB or the
    // cores fewer than 4; else High.
    static PerformanceClass ClassOf(int processorFrequencyMhz, int systemMemoryMb, int processorCount);
};
