#pragma once
// `Battery`: the machine's battery as its power-supply folder reports it. A machine without a
// battery reads as level -1 and status Unknown.

#include <filesystem>

namespace mavo {

enum class BatteryStatus { Unknown = 0, Charging = 1, Discharging = 2, NotCharging = 3, Full = 4 };

class Battery {
public:
    /// The charge from 0 to 1; -1 when there is no battery.
    static float level();
    static BatteryStatus status();
    /// Where the power supplies are listed ("/sys/class/power_supply"); a check points it at
    /// a folder of its own.
    static void SetPowerSupplyFolder(std::filesystem::path folder);
};

}  // namespace mavo
