#include "platform/engine/battery.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace mavo {

namespace fs = std::filesystem;

namespace {

fs::path& PowerSupplies() {
    static fs::path folder = "/sys/class/power_supply";
    return folder;
}

// The first line of a power-supply attribute file; empty when it cannot be read.
std::string Attribute(const fs::path& supply, const char* name) {
    std::ifstream in(supply / name);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    return line;
}

// The first supply that says it is a battery, in name order so the answer does not change.
std::optional<fs::path> FindBattery() {
    std::error_code error;
    std::vector<fs::path> supplies;
    for (fs::directory_iterator it(PowerSupplies(), error), end; !error && it != end; it.increment(error)) {
        supplies.push_back(it->path());
    }
    std::sort(supplies.begin(), supplies.end());
    for (const fs::path& supply : supplies) {
        if (Attribute(supply, "type") == "Battery") return supply;
    }
    return std::nullopt;
}

}  // namespace

float Battery::level() {
    std::optional<fs::path> battery = FindBattery();
    if (!battery) return -1;
    std::string text = Attribute(*battery, "capacity");
    int percent = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), percent);
    if (error != std::errc() || text.empty()) return -1;
    return static_cast<float>(std::clamp(percent, 0, 100)) / 100.0f;
}

BatteryStatus Battery::status() {
    std::optional<fs::path> battery = FindBattery();
    if (!battery) return BatteryStatus::Unknown;
    std::string text = Attribute(*battery, "status");
    if (text == "Charging") return BatteryStatus::Charging;
    if (text == "Discharging") return BatteryStatus::Discharging;
    if (text == "Not charging") return BatteryStatus::NotCharging;
    if (text == "Full") return BatteryStatus::Full;
    return BatteryStatus::Unknown;
}

void Battery::SetPowerSupplyFolder(fs::path folder) { PowerSupplies() = std::move(folder); }

}  // namespace mavo
