/*
 * Keeps the settings as values of one registry key in a file under the user's configuration
 * folder, and passes engine settings on without blocking the window's thread. Loading fills
 * AppSettings value by value and writes the whole key back when any value is missing. Engine
 * changes wait in a queue of closures that is drained, oldest first, whenever the engine lock can
 * be taken, retrying every 100 ms through a timer on the application object.
 */
#include "app/polyverba30/Settings.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdlib>
#include <deque>
#include <functional>
#include <mutex>

#include "app/polyverba30/ProgramInfo.h"
#include "engine/EngineSettings.h"
#include "platform/registry/RegistryFile.h"

namespace pv {

namespace {

constexpr const char* kKey = "HKEY_CURRENT_USER\\Software\\Ardenix\\Polyverba3.0";

}  // namespace

std::string SettingsPath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string folder;
    // Only an absolute XDG_CONFIG_HOME is used; with HOME unset as well the path becomes
    // /.config/Ardenix/Polyverba3.0.reg.
    if (config && *config == '/') {
        folder = config;
    } else {
        const char* home = std::getenv("HOME");
        folder = std::string(home ? home : "") + "/.config";
    }
    return folder + "/Ardenix/Polyverba3.0.reg";
}

SettingsLoad LoadSettings(const std::string& path, AppSettings& settings) {
    bool complete = false;
    if (std::optional<RegistryKeyValues> key = ReadRegistryKey(path, kKey)) {
        int32_t* const numbers[] = {&settings.maxPlans, &settings.complexity,
                                    &settings.interfaceLanguage};
        const char* const numberNames[] = {"Max Plans", "Complexity", "InterfaceLanguage"};
        bool* const flags[] = {&settings.verticalLayout, &settings.minimizeToTray};
        const char* const flagNames[] = {"VerticalLayout", "MinimizeToTray"};
        auto dword = [&](const char* name) -> const RegistryValue* {
            const RegistryValue* value = key->Find(name);
            return value && value->type == RegistryValue::Type::Dword ? value : nullptr;
        };
        complete = true;
        // complete in the loop condition stops at the first missing or non-DWORD value, and every
        // value after it keeps what settings held.
        for (int i = 0; i < 3 && complete; ++i) {
            const RegistryValue* value = dword(numberNames[i]);
            if (value)
                *numbers[i] = static_cast<int32_t>(value->number);
            else
                complete = false;
        }
        for (int i = 0; i < 2 && complete; ++i) {
            const RegistryValue* value = dword(flagNames[i]);
            if (value)
                *flags[i] = value->number != 0;
            else
                complete = false;
        }
    }
    if (complete) return SettingsLoad::Read;
    // The defaults, with whatever was read before the gap, are written back with the language
    // settings already holds.
    return SaveSettings(path, settings, settings.interfaceLanguage) ? SettingsLoad::Rewritten
                                                                    : SettingsLoad::Unwritable;
}

bool SaveSettings(const std::string& path, const AppSettings& settings, int32_t interfaceLanguage) {
    RegistryKeyValues values;
    values.SetString("Program Name", kProgramName);
    values.SetString("Version", kVersion);
    values.SetDword("Max Plans", static_cast<uint32_t>(settings.maxPlans));
    values.SetDword("Complexity", static_cast<uint32_t>(settings.complexity));
    values.SetDword("InterfaceLanguage", static_cast<uint32_t>(interfaceLanguage));
    values.SetDword("VerticalLayout", settings.verticalLayout ? 1 : 0);
    values.SetDword("MinimizeToTray", settings.minimizeToTray ? 1 : 0);
    return WriteRegistryKey(path, kKey, values);
}

namespace {

// The changes still waiting for the engine lock, oldest first.
std::deque<std::function<void()>>& Waiting() {
    static std::deque<std::function<void()>> waiting;
    return waiting;
}

void MakeWaitingChanges() {
    // try_to_lock keeps the window's thread from waiting on a running translation; the mutex is
    // recursive, so a thread already holding it takes it again.
    std::unique_lock<std::recursive_mutex> lock(EngineLock(), std::try_to_lock);
    if (!lock.owns_lock()) {
        QTimer::singleShot(100, QCoreApplication::instance(), MakeWaitingChanges);
        return;
    }
    while (!Waiting().empty()) {
        // A change runs before it is popped, so the queue is never empty while it runs and a
        // change queued from inside it does not start a second drain.
        Waiting().front()();
        Waiting().pop_front();
    }
}

void ChangeEngine(std::function<void()> change) {
    Waiting().push_back(std::move(change));
    // Only a change arriving at an empty queue starts a drain; later ones wait for the running
    // loop or the pending retry.
    if (Waiting().size() == 1) MakeWaitingChanges();
}

}  // namespace

void ApplyEngineSettings(const AppSettings& settings) {
    // The values are copied into the closure, as it may run after settings is gone.
    ChangeEngine([maxPlans = settings.maxPlans, complexity = settings.complexity] {
        MaxPlans = maxPlans;
        Complexity = complexity;
        ApplyComplexity();
    });
}

void ApplyEngineComplexity(int32_t complexity) {
    ChangeEngine([complexity] {
        Complexity = complexity;
        ApplyComplexity();
    });
}

std::u16string SettingsKeyMessage() {
    return u"Неможе да бъде отворен регистрационни ключ \"Software\\Ardenix\\Polyverba3.0\". "
           u"Зареждане на стандартни настройки.";
}

std::u16string SettingsWriteMessage() { return u"Failed to set data for 'Program Name'"; }

}  // namespace pv
