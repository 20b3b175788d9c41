#pragma once
// The preference store's pools and its file "xplayerprefs.sav":
//
//   "SAVE" "DATA" int32 crc int32 length payload
//
// little-endian, the payload compact UTF-8 JSON of the six pools then
// "IsLoaded", the CRC the zlib CRC-32 of the payload. The same bytes, Base64,
// are the backup in the engine's settings store under the file name +
// "_bkdata"; the backup is written (and flushed) before the file, and the file
// is replaced atomically.
//
// Any damage of the file (unreadable, too short, wrong tags, CRC or length,
// bad JSON) sends the load to the backup, so a good backup is never replaced
// by the empty store of a failed load. A file missing while a backup exists
// (the first save stopped between the two writes) is restored the same way.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/math.hpp"
#include "engine/util/json.hpp"

namespace veltrix {

// Entry records repeat their own key next to the value.
struct UString {
    std::string Key;
    std::string Value;
};
struct UFloat {
    std::string Key;
    float Value = 0;
};
struct UInteger {
    std::string Key;
    std::int32_t Value = 0;
};
struct UBoolean {
    std::string Key;
    bool Value = false;
};
struct UVector2 {
    std::string Key;
    float ValueX = 0, ValueY = 0;
};
struct UVector3 {
    std::string Key;
    float ValueX = 0, ValueY = 0, ValueZ = 0;
};

// Member name -> entry, in the order the keys were first stored (the file's order).
template <class E>
using PrefsPool = std::vector<std::pair<std::string, E>>;

class XPlayerPrefsSaveModel {
public:
    static constexpr std::string_view BK_SUFFIX = "_bkdata";
    static constexpr int kHeaderSize = 16;

    int GetInt(std::string_view key, int defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    std::string GetString(std::string_view key, std::string_view defaultValue) const;
    bool GetBool(std::string_view key, bool defaultValue) const;
    eng::Vec2 GetVector2(std::string_view key, eng::Vec2 defaultValue) const;
    eng::Vec3 GetVector3(std::string_view key, eng::Vec3 defaultValue) const;

    // Every set marks the store changed, even with the value it already had.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void SetBool(std::string_view key, bool value);
    void SetVector2(std::string_view key, eng::Vec2 value);
    void SetVector3(std::string_view key, eng::Vec3 value);

    // Tried in the order boolean, string, integer, float, 2D, 3D.
    bool HasKey(std::string_view key) const;
    void RemoveKey(std::string_view key);
    void DeleteAll();

    void LoadFromData(eng::Engine& engine, const std::string& path, const std::string& fileName);
    // True when the backup gave the pools.
    bool LoadFromBackup(eng::Engine& engine, const std::string& path, const std::string& fileName);
    // Writes nothing when unchanged, or when the content equals the last
    // write (onComplete still runs then). A failed write is logged and
    // retried at the next save point.
    void Save(eng::Engine& engine, const std::string& path, const std::string& fileName,
              const std::function<void()>& onComplete);

    bool IsLoaded() const { return isLoaded; }
    bool IsChanged() const { return isChanged; }

    // The payload of the pools, as written.
    std::string Payload() const;
    // The complete file image of a payload.
    static std::string Image(std::string_view payload);

private:
    struct Pools {
        PrefsPool<UString> strPool;
        PrefsPool<UFloat> floatPool;
        PrefsPool<UInteger> intPool;
        PrefsPool<UBoolean> boolPool;
        PrefsPool<UVector2> vector2Pool;
        PrefsPool<UVector3> vector3Pool;
    };
    // Takes the pools of a whole file image, or says why it cannot.
    bool TakeImage(std::string_view image, std::string& why);

    bool isLoaded = false;  // load trouble (written as "IsLoaded"; nothing reads it)
    bool isChanged = false;
    Pools m_pools;
    std::string savePath;
    std::string saveName;
    std::int32_t lastCrc = -255;
    bool inFSWrite = false;
    std::string chunkdata;
};

}  // namespace veltrix
