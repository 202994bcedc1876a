// The program's settings, kept in the per-user key
// "\Software\Ardenix\Polyverba3.0" of the registry file.
#pragma once

#include <cstdint>
#include <string>

namespace pv {

struct AppSettings {
    int32_t maxPlans = 35;
    int32_t complexity = 6;
    int32_t interfaceLanguage = 2;  // as stored; 1 English, 2 Bulgarian
    bool verticalLayout = true;     // panes side by side
    bool minimizeToTray = true;
};

// "$XDG_CONFIG_HOME/Ardenix/Polyverba3.0.reg" (~/.config when unset).
std::string SettingsPath();

enum class SettingsLoad {
    Read,        // every value was there with its type
    Rewritten,   // the key was missing or incomplete: the whole set was written back
    Unwritable,  // ...but could not be written
};

// Reads the values in their order; the first one missing or of another
// type ends the reading, the rest keep their defaults, and the set is
// written back (with `settings.interfaceLanguage` as the language).
SettingsLoad LoadSettings(const std::string& path, AppSettings& settings);

// Writes every value, the current interface language in place of the
// stored one. False when the file could not be written.
bool SaveSettings(const std::string& path, const AppSettings& settings, int32_t interfaceLanguage);

// Hands Max Plans and Complexity to the engine under the engine lock, so
// that no translation sees them half changed. While a translation holds
// the lock (a filter run holds it to its end) the change waits, in order
// with the others, and the window's thread goes on; it is made as soon as
// the lock is free.
void ApplyEngineSettings(const AppSettings& settings);
void ApplyEngineComplexity(int32_t complexity);

// "Неможе да бъде отворен регистрационни ключ "Software\Ardenix\Polyverba3.0". ..."
std::u16string SettingsKeyMessage();
// The error of a save that failed at its first value.
std::u16string SettingsWriteMessage();

}  // namespace pv
