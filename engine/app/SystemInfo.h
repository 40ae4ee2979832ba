// What the system tells about the machine's hardware: the processor's speed and core count
// and the memory size. Each fact is read from the system when asked; a fact the system does
// not tell (a processor speed inside a container, say) reads as 0.
#pragma once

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
};

} // namespace Engine
