/*
 * Holds the preference values in one pool per type and moves them to and from storage. Saving
 * turns the pools into JSON, puts a header with tags, checksum and length before it, and writes
 * that image first to the settings as a base64 backup, then to the file. Loading checks the same
 * header, reads the JSON into fresh pools and falls back to the backup when the file is missing or
 * damaged. isChanged and the checksum of the last written payload decide whether a save has work
 * to do.
 */
#include "publisher/x_player_prefs_save_model.hpp"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/util/codec.hpp"
#include "engine/util/log.hpp"
#include "publisher/framework_utils.hpp"

namespace veltrix {

namespace {

namespace fs = std::filesystem;

// What the absent backup reads as: 6 bytes ("%7B%7D"), too short to be a store.
constexpr std::string_view kNoBackup = "JTdCJTdE";

// A linear search by the pool's name for the entry, not by the Key inside it. The pointer refers
// into the pool, so use it before the pool is changed.
template <class E>
const E* find_entry(const PrefsPool<E>& pool, std::string_view key) {
    for (const auto& [name, entry] : pool)
        if (name == key) return &entry;
    return nullptr;
}

// An existing entry is changed in place and keeps its position; a new one goes to the end. As long
// as entries are added through here, a name occurs once in its pool, which find_entry and
// remove_entry count on by stopping at the first match.
template <class E, class Fill>
void set_entry(PrefsPool<E>& pool, std::string_view key, Fill fill) {
    for (auto& [name, entry] : pool)
        if (name == key) {
            fill(entry);  // the entry keeps its own key
            return;
        }
    E entry;
    entry.Key = std::string(key);
    fill(entry);
    pool.emplace_back(std::string(key), std::move(entry));
}

template <class E>
bool remove_entry(PrefsPool<E>& pool, std::string_view key) {
    for (auto it = pool.begin(); it != pool.end(); ++it)
        if (it->first == key) {
            // Erasing makes the loop's iterator unusable, so the function must return here.
            pool.erase(it);
            return true;
        }
    return false;
}

// The value members of each entry record, in file order (the key comes first).
template <class E, class F>
    requires requires(E e) { e.Value; }
// Writing and reading both go through each_value, so the member names cannot drift apart. The
// constraint keeps this form to entries with a single Value; the vector types have their own
// overloads. A new entry type needs either a Value member or an overload.
void each_value(E& e, F f) {
    f("Value", e.Value);
}
template <class F>
void each_value(UVector2& e, F f) {
    f("ValueX", e.ValueX);
    f("ValueY", e.ValueY);
}
template <class F>
void each_value(UVector3& e, F f) {
    f("ValueX", e.ValueX);
    f("ValueY", e.ValueY);
    f("ValueZ", e.ValueZ);
}

// Takes the entry by value because each_value wants a modifiable reference, while pool_json has
// only const entries.
template <class E>
eng::Json record(E e) {
    eng::Json j = eng::Json::object();
    j["Key"] = e.Key;
    each_value(e, [&](const char* name, auto& v) {
        // decltype(v) is a reference here, so it is decayed before the comparison; without that,
        // floats would miss the json_float branch.
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, float>)
            j[name] = eng::json_float(v);
        else
            j[name] = v;
    });
    return j;
}

template <class E>
eng::Json pool_json(const PrefsPool<E>& pool) {
    eng::Json j = eng::Json::object();
    for (const auto& [name, entry] : pool) j[name] = record(entry);
    return j;
}

// A missing member keeps its default; one of the wrong type is damage.
template <class V>
void field(const eng::Json& rec, const char* name, V& out) {
    const auto it = rec.find(name);
    if (it == rec.end()) return;
    // A null text counts as missing and keeps the default.
    if constexpr (std::is_same_v<V, std::string>) {
        if (it->is_null()) return;
    }
    // Null has to be caught before json_get for floats. An infinity also comes back as NaN, since
    // null does not tell the two apart.
    if constexpr (std::is_same_v<V, float>) {
        if (it->is_null()) {  // a NaN or infinity was written as null
            out = std::numeric_limits<float>::quiet_NaN();
            return;
        }
    }
    if (!eng::json_get(rec, name, out)) throw JsonReadError(std::string("bad member ") + name);
}

template <class E>
void read(const eng::Json& r, E& e) {
    field(r, "Key", e.Key);
    each_value(e, [&](const char* name, auto& v) { field(r, name, v); });
}

// Appends to `out` as it goes, so a throw can leave it half filled. TakeImage therefore passes
// pools of its own and not the live ones.
template <class E>
void read_pool(const eng::Json& root, const char* name, PrefsPool<E>& out) {
    const auto it = root.find(name);
    if (it == root.end()) return;  // a missing pool stays empty
    if (!it->is_object()) throw JsonReadError(std::string(name) + " is not an object");
    for (const auto& [member, value] : it->items()) {
        if (!value.is_object()) throw JsonReadError("bad entry " + member + " in " + name);
        E entry;
        read(value, entry);
        out.emplace_back(member, std::move(entry));
    }
}

// Writes the lowest byte first whatever the machine's own byte order: 300 (0x12C) becomes 2C 01 00
// 00. The shift works on the unsigned value, so negative numbers keep their bit pattern.
void put_int32(std::string& out, std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((u >> shift) & 0xFF));
}

std::int32_t get_int32(std::string_view in, std::size_t at) {
    std::uint32_t u = 0;
    // Going through unsigned char stops a byte such as 0xF0 from being sign-extended and setting
    // the higher bits. The caller must make sure that four bytes exist from `at` on.
    for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
    return static_cast<std::int32_t>(u);
}

}  // namespace

// In all getters the default stands only for an absent entry; a stored 0, false or empty text is
// returned as it is.
int XPlayerPrefsSaveModel::GetInt(std::string_view key, int defaultValue) const {
    const auto* e = find_entry(m_pools.intPool, key);
    return e ? e->Value : defaultValue;
}
float XPlayerPrefsSaveModel::GetFloat(std::string_view key, float defaultValue) const {
    const auto* e = find_entry(m_pools.floatPool, key);
    return e ? e->Value : defaultValue;
}
std::string XPlayerPrefsSaveModel::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto* e = find_entry(m_pools.strPool, key);
    return e ? e->Value : std::string(defaultValue);
}
bool XPlayerPrefsSaveModel::GetBool(std::string_view key, bool defaultValue) const {
    const auto* e = find_entry(m_pools.boolPool, key);
    return e ? e->Value : defaultValue;
}
eng::Vec2 XPlayerPrefsSaveModel::GetVector2(std::string_view key, eng::Vec2 defaultValue) const {
    const auto* e = find_entry(m_pools.vector2Pool, key);
    return e ? eng::Vec2(e->ValueX, e->ValueY) : defaultValue;
}
eng::Vec3 XPlayerPrefsSaveModel::GetVector3(std::string_view key, eng::Vec3 defaultValue) const {
    const auto* e = find_entry(m_pools.vector3Pool, key);
    return e ? eng::Vec3(e->ValueX, e->ValueY, e->ValueZ) : defaultValue;
}

// The setters mark a change even when the value is the same as before. Save compares checksums
// later, so this costs a serialisation but not a write.
void XPlayerPrefsSaveModel::SetInt(std::string_view key, int value) {
    isChanged = true;
    set_entry(m_pools.intPool, key, [&](UInteger& e) { e.Value = value; });
}
void XPlayerPrefsSaveModel::SetFloat(std::string_view key, float value) {
    isChanged = true;
    set_entry(m_pools.floatPool, key, [&](UFloat& e) { e.Value = value; });
}
void XPlayerPrefsSaveModel::SetString(std::string_view key, std::string_view value) {
    isChanged = true;
    set_entry(m_pools.strPool, key, [&](UString& e) { e.Value = std::string(value); });
}
void XPlayerPrefsSaveModel::SetBool(std::string_view key, bool value) {
    isChanged = true;
    set_entry(m_pools.boolPool, key, [&](UBoolean& e) { e.Value = value; });
}
void XPlayerPrefsSaveModel::SetVector2(std::string_view key, eng::Vec2 value) {
    isChanged = true;
    set_entry(m_pools.vector2Pool, key, [&](UVector2& e) {
        e.ValueX = value.x;
        e.ValueY = value.y;
    });
}
void XPlayerPrefsSaveModel::SetVector3(std::string_view key, eng::Vec3 value) {
    isChanged = true;
    set_entry(m_pools.vector3Pool, key, [&](UVector3& e) {
        e.ValueX = value.x;
        e.ValueY = value.y;
        e.ValueZ = value.z;
    });
}

// The same key may exist in several pools at once, with a separate value in each; one hit is
// enough.
bool XPlayerPrefsSaveModel::HasKey(std::string_view key) const {
    return find_entry(m_pools.boolPool, key) || find_entry(m_pools.strPool, key) ||
           find_entry(m_pools.intPool, key) || find_entry(m_pools.floatPool, key) ||
           find_entry(m_pools.vector2Pool, key) || find_entry(m_pools.vector3Pool, key);
}

// Clears the key from all six pools, as it may be in more than one. It counts as a change even if
// nothing was found.
void XPlayerPrefsSaveModel::RemoveKey(std::string_view key) {
    isChanged = true;
    remove_entry(m_pools.boolPool, key);
    remove_entry(m_pools.strPool, key);
    remove_entry(m_pools.intPool, key);
    remove_entry(m_pools.floatPool, key);
    remove_entry(m_pools.vector2Pool, key);
    remove_entry(m_pools.vector3Pool, key);
}

void XPlayerPrefsSaveModel::DeleteAll() {
    isChanged = true;
    m_pools = Pools{};
}

// The pool names here must match those in TakeImage: a pool missing under its expected name is
// read as empty, without an error.
std::string XPlayerPrefsSaveModel::Payload() const {
    eng::Json root = eng::Json::object();
    root["strPool"] = pool_json(m_pools.strPool);
    root["floatPool"] = pool_json(m_pools.floatPool);
    root["intPool"] = pool_json(m_pools.intPool);
    root["boolPool"] = pool_json(m_pools.boolPool);
    root["vector2Pool"] = pool_json(m_pools.vector2Pool);
    root["vector3Pool"] = pool_json(m_pools.vector3Pool);
    root["IsLoaded"] = isLoaded;
    return eng::dump_json(root);
}

// Layout: 8 bytes of tags, the checksum at offset 8, the length at 12 and the payload from 16. A
// payload of 300 bytes gives an image of 316. The checksum covers the payload only. TakeImage
// reads the same offsets, so change both together.
std::string XPlayerPrefsSaveModel::Image(std::string_view payload) {
    std::string image = "SAVEDATA";
    put_int32(image, static_cast<std::int32_t>(eng::crc32(payload)));
    put_int32(image, static_cast<std::int32_t>(payload.size()));
    image.append(payload);
    return image;
}

// Replaces the pools only when the whole image is good; on false they stay as they were and `why`
// holds the reason for the log.
bool XPlayerPrefsSaveModel::TakeImage(std::string_view image, std::string& why) {
    // Must come first: the reads at offsets 8 and 12 and the substr below need a full header.
    if (image.size() < static_cast<std::size_t>(kHeaderSize)) {
        why = "only " + std::to_string(image.size()) + " bytes";
        return false;
    }
    if (image.substr(0, 4) != "SAVE" || image.substr(4, 4) != "DATA") {
        why = "wrong tags";
        return false;
    }
    const std::int32_t crc = get_int32(image, 8);
    const std::int32_t length = get_int32(image, 12);
    const std::string_view payload = image.substr(kHeaderSize);
    // A length other than the rest of the file is as much damage as a bad CRC.
    if (length < 0 || static_cast<std::size_t>(length) != payload.size()) {
        why = "length " + std::to_string(length) + " for " + std::to_string(payload.size()) + " payload bytes";
        return false;
    }
    // Both sides are compared as signed 32-bit values, the form in which Image stored the
    // checksum.
    if (static_cast<std::int32_t>(eng::crc32(payload)) != crc) {
        why = "checksum mismatch";
        return false;
    }
    try {
        const std::optional<eng::Json> root = FrameworkUtils::JsonDeserialize(payload);
        if (!root || !root->is_object()) throw JsonReadError("not a JSON object");
        Pools pools;
        read_pool(*root, "strPool", pools.strPool);
        read_pool(*root, "floatPool", pools.floatPool);
        read_pool(*root, "intPool", pools.intPool);
        read_pool(*root, "boolPool", pools.boolPool);
        read_pool(*root, "vector2Pool", pools.vector2Pool);
        read_pool(*root, "vector3Pool", pools.vector3Pool);
        // Moved in only after all six pools were read, so damage in the last one cannot leave a
        // mix of old and new values.
        m_pools = std::move(pools);
    } catch (const JsonReadError& e) {
        why = std::string("bad JSON: ") + e.what();
        return false;
    }
    return true;
}

// Three outcomes: a good file is taken, a missing or damaged one leads to the backup, and with
// neither file nor backup the store stays empty without a warning, as on a first start.
void XPlayerPrefsSaveModel::LoadFromData(eng::Engine& engine, const std::string& path, const std::string& fileName) {
    // So the first save point after start rewrites the file and the backup.
    isChanged = true;
    const fs::path file = fs::path(path) / fileName;
    if (!engine.storage().exists(file)) {
        if (engine.settings().has(fileName + std::string(BK_SUFFIX))) {
            eng::log_warning("[XPlayerPrefs] " + file.string() + " is missing, trying the backup");
            LoadFromBackup(engine, path, fileName);
        }
        return;
    }
    const std::optional<std::string> bytes = engine.storage().read(file);
    // Stands when the read gives no bytes; otherwise a failing TakeImage overwrites it with its
    // own reason.
    std::string why = "cannot read the file";
    if (bytes && TakeImage(*bytes, why)) return;
    isLoaded = true;
    eng::log_warning("[XPlayerPrefs] " + file.string() + " is damaged (" + why + "), trying the backup");
    LoadFromBackup(engine, path, fileName);
}

// Returns true only when the backup's image passed the same checks as a file. On false the pools
// are untouched.
bool XPlayerPrefsSaveModel::LoadFromBackup(eng::Engine& engine, const std::string& path, const std::string& fileName) {
    (void)path;
    isChanged = true;
    const std::string text = engine.settings().get_string(fileName + std::string(BK_SUFFIX), kNoBackup);
    if (text.empty()) return false;
    const std::optional<eng::Bytes> image = eng::base64_decode(text);
    if (!image) return false;
    std::string why;
    if (!TakeImage(eng::to_string(*image), why)) {
        isLoaded = true;
        eng::log_warning("[XPlayerPrefs] backup unusable (" + why + "), the store starts empty");
        return false;
    }
    eng::log_info("[XPlayerPrefs] restored from the backup");
    return true;
}

void XPlayerPrefsSaveModel::Save(eng::Engine& engine, const std::string& path, const std::string& fileName,
                                 const std::function<void()>& onComplete) {
    // Nothing pending, or a save already under way: return without calling onComplete.
    if (!isChanged || inFSWrite) return;
    isChanged = false;
    savePath = path;
    saveName = fileName;
    inFSWrite = true;
    try {
        const std::string payload = Payload();
        const auto crc = static_cast<std::int32_t>(eng::crc32(payload));
        // A changed flag does not mean changed content: setting a value from 1 to 2 and back to 1
        // gives the same payload and checksum, so the writes are skipped. onComplete still runs.
        if (crc != lastCrc) {
            chunkdata = Image(payload);
            // The backup first: a file lost half-way is then restored from it.
            engine.settings().set_string(saveName + std::string(BK_SUFFIX), eng::base64_encode(chunkdata));
            if (!engine.settings().save()) throw std::runtime_error("cannot write the backup");
            std::string error;
            if (!engine.storage().atomic_replace(fs::path(savePath) / saveName, chunkdata, &error))
                throw std::runtime_error(error);
            // Recorded only after both writes succeeded. If the file fails after the backup was
            // written, the next save does both again.
            lastCrc = crc;
        }
    } catch (const std::exception& e) {
        eng::log_error(e.what());
        // Both flags must be restored: inFSWrite left true would block later saves, and isChanged
        // left false would keep the next save point from trying again.
        inFSWrite = false;
        isChanged = true;
        return;
    }
    // Cleared before the callback, so a Save made from inside onComplete is not turned away as
    // overlapping.
    inFSWrite = false;
    if (onComplete) onComplete();
}

}  // namespace veltrix
