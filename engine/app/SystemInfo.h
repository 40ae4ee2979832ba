// What the system tells about the machine's hardware: the processor's speed and core count
// and the memory size. Each fact is read from the system when asked; a fact the system does
// not tell (a processor speed inside a container, say) reads as 0.
#pragma once

#include <cstdint>
#include <optional>

namespace Engine {

// Static hardware facts of the running machine.
class SystemInfo {
public:
    SystemInfo() = delete;

    // The fastest clock of the first processor, in MHz; 0 when the system does not say.
    static int ProcessorFrequency();
    // The processor cores (hardware threads) the system offers; 0 when it does not say.
    static int ProcessorCount();
    // The physical memory, in MB; 0 when the system does not say.
    static int SystemMemorySize();
    // The memory the running game holds (its resident pages), in bytes; 0 when the system
    // does not say.
    static std::uint64_t TotalReservedMemory();
    // Makes TotalReservedMemory answer `bytes` (none: the system's figure again).
    static void SetTotalReservedMemoryForTests(std::optional<std::uint64_t> bytes);
};

} // namespace Engine
