// A per-user registry key kept in a text file in the form of a registry
// export, so that value types survive:
//
//   Windows Registry Editor Version 5.00
//
//   [HKEY_CURRENT_USER\Software\Ardenix\Polyverba3.0]
//   "Max Plans"=dword:00000023
//   "Version"="3.0:107"
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pv {

struct RegistryValue {
    enum class Type { String, Dword, Other };
    Type type = Type::String;
    std::string text;     // String: the value; Other: the data as written
    uint32_t number = 0;  // Dword
};

// The values of one key, in the order in which they were set or read.
class RegistryKeyValues {
public:
    const RegistryValue* Find(const std::string& name) const;
    void SetString(const std::string& name, const std::string& text);
    void SetDword(const std::string& name, uint32_t number);
    void Set(const std::string& name, RegistryValue value);
    const std::vector<std::pair<std::string, RegistryValue>>& Values() const { return values_; }

private:
    std::vector<std::pair<std::string, RegistryValue>> values_;
};

// The values of `key` ("HKEY_CURRENT_USER\Software\..."); nothing when the
// file is missing, unreadable or holds no such key. Lines that do not read
// as a value are skipped.
std::optional<RegistryKeyValues> ReadRegistryKey(const std::string& path, const std::string& key);

// The file's text for one key.
std::string RegistryExport(const std::string& key, const RegistryKeyValues& values);

// Replaces the file by one that holds `key` alone, creating its folder; the
// old file stays whole until the new one is complete. False on failure.
bool WriteRegistryKey(const std::string& path, const std::string& key,
                      const RegistryKeyValues& values);

}  // namespace pv
