#include "frame/save_data.hpp"

#include "engine/core/state_home.hpp"

#include <array>
#include <memory>
#include <variant>

#include "engine/storage/storage.hpp"
#include "engine/util/codec.hpp"
#include "engine/util/log.hpp"
#include "frame/string_encryptor.hpp"

namespace frame {

namespace {

struct State {
    std::unique_ptr<SaveData> _instance;  // the process-wide record
    std::string _jsonText;  // the last JSON text read from or written to the file
    eng::Storage* storage = nullptr;
    std::optional<StringEncryptor> encryptor;
    // The record was first used before it had a data folder: its file is
    // still unread, and attach reads it into the same record.
    bool file_unread = false;
    // The file held values that did not fit: keep it aside at the next write.
    bool keep_aside = false;
    // A damaged file could not be kept aside: never overwrite it.
    bool no_save = false;
};

State& state() {
    static State s;
    return s;
}

using Member = std::variant<bool SaveData::*, std::int32_t SaveData::*, float SaveData::*, std::string SaveData::*,
                            std::vector<bool> SaveData::*, std::int64_t SaveData::*>;
struct Field {
    const char* key;
    Member member;
};

// The file's keys, in the file's order.
const std::array<Field, 42> kFields{{
    {"Flg", &SaveData::Flg},
    {"ReviewCnt", &SaveData::ReviewCnt},
    {"Snd_Se", &SaveData::Snd_Se},
    {"Snd_Bgm", &SaveData::Snd_Bgm},
    {"My_Language", &SaveData::My_Language},
    {"Ad_Jisya_Cnt", &SaveData::Ad_Jisya_Cnt},
    {"Osirase", &SaveData::Osirase},
    {"Privacy_Date", &SaveData::Privacy_Date},
    {"Review_On", &SaveData::Review_On},
    {"My_Coin", &SaveData::My_Coin},
    {"My_Lv", &SaveData::My_Lv},
    {"My_Get_Bijyutu", &SaveData::My_Get_Bijyutu},
    {"T_Syuhuku", &SaveData::T_Syuhuku},
    {"T_Miss", &SaveData::T_Miss},
    {"T_KyaMo", &SaveData::T_KyaMo},
    {"T_CoinGet", &SaveData::T_CoinGet},
    {"T_Moyougae", &SaveData::T_Moyougae},
    {"Syuhuku_Miss", &SaveData::Syuhuku_Miss},
    {"Bijyutuhin_Serect", &SaveData::Bijyutuhin_Serect},
    {"Gakubuti_Serect", &SaveData::Gakubuti_Serect},
    {"Light_Serect", &SaveData::Light_Serect},
    {"Porl_Serect", &SaveData::Porl_Serect},
    {"Isu_Serect", &SaveData::Isu_Serect},
    {"Ueki_Serect_L", &SaveData::Ueki_Serect_L},
    {"Ueki_Serect_R", &SaveData::Ueki_Serect_R},
    {"Kabe_Serect", &SaveData::Kabe_Serect},
    {"Kazari_Serect", &SaveData::Kazari_Serect},
    {"Yuka_Serect", &SaveData::Yuka_Serect},
    {"Gakubuti", &SaveData::Gakubuti},
    {"Light", &SaveData::Light},
    {"Porl", &SaveData::Porl},
    {"Isu", &SaveData::Isu},
    {"Ueki", &SaveData::Ueki},
    {"Kazari", &SaveData::Kazari},
    {"Kabe", &SaveData::Kabe},
    {"Yuka", &SaveData::Yuka},
    {"Kyaku_Time_Chk", &SaveData::Kyaku_Time_Chk},
    {"Kyaku_Start_Time", &SaveData::Kyaku_Start_Time},
    {"Kyaku_Put_Cnt", &SaveData::Kyaku_Put_Cnt},
    {"Bonuss_Time", &SaveData::Bonuss_Time},
    {"Ad_Interstitial", &SaveData::Ad_Interstitial},
    {"_sampleDictJson", &SaveData::_sampleDictJson},
}};

eng::Json value_of(SaveData& r, const Member& m) {
    return std::visit(
        [&](auto p) -> eng::Json {
            using T = std::decay_t<decltype(r.*p)>;
            if constexpr (std::is_same_v<T, float>)
                return eng::json_float(r.*p);
            else if constexpr (std::is_same_v<T, std::vector<bool>>) {
                eng::Json a = eng::Json::array();
                for (bool b : r.*p) a.push_back(b);
                return a;
            } else
                return eng::Json(r.*p);
        },
        m);
}

// Reads one field; false when the key is there but its value does not fit
// (the field then takes its construction value). An absent key changes nothing.
const SaveData& construction_values() {
    static const SaveData fresh;
    return fresh;
}

bool read_value(SaveData& r, const eng::Json& obj, const char* key, const Member& m) {
    const SaveData& fresh = construction_values();
    return std::visit(
        [&](auto p) {
            using T = std::decay_t<decltype(r.*p)>;
            auto it = obj.find(key);
            if (it == obj.end()) return true;
            if constexpr (std::is_same_v<T, std::vector<bool>>) {
                if (!it->is_array()) {
                    r.*p = fresh.*p;
                    return false;
                }
                // The lists are positional (item n is furnishing n): a bad entry
                // keeps its place, reading as not owned.
                std::vector<bool> out;
                bool fits = true;
                for (const auto& e : *it) {
                    fits = fits && e.is_boolean();
                    out.push_back(e.is_boolean() && e.get<bool>());
                }
                r.*p = std::move(out);
                return fits;
            } else {
                if (eng::json_get(obj, key, r.*p)) return true;
                r.*p = fresh.*p;
                return false;
            }
        },
        m);
}

// --- MS-NRBF, just enough for a generic dictionary of string to int32 ---

class NrbfWriter {
public:
    void byte(std::uint8_t b) { m_out.push_back(b); }
    void int32(std::int32_t v) {
        const auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i) byte(static_cast<std::uint8_t>(u >> (8 * i)));
    }
    // Length-prefixed string: 7-bit encoded byte length, then UTF-8.
    void text(std::string_view s) {
        std::size_t n = s.size();
        do {
            std::uint8_t b = n & 0x7F;
            n >>= 7;
            if (n) b |= 0x80;
            byte(b);
        } while (n);
        for (char c : s) byte(static_cast<std::uint8_t>(c));
    }
    const eng::Bytes& bytes() const { return m_out; }

private:
    eng::Bytes m_out;
};

enum Record : std::uint8_t {
    kHeader = 0,
    kClassWithId = 1,
    kSystemClassWithMembersAndTypes = 4,
    kBinaryObjectString = 6,
    kBinaryArray = 7,
    kMemberReference = 9,
    kObjectNull = 10,
    kMessageEnd = 11,
};
enum BinaryType : std::uint8_t { kPrimitive = 0, kString = 1, kSystemClass = 3 };
constexpr std::uint8_t kInt32Type = 8;

// Bucket count of the dictionary after `count` adds to an empty one.
std::int32_t hash_size(std::size_t count) {
    // The runtime's own prime table: a grown dictionary takes the first one
    // at least twice its old size (37 grows to 89, not to the prime 79).
    static constexpr std::int32_t kPrimes[] = {3,    7,    11,   17,   23,   29,   37,    47,    59,   71,
                                               89,   107,  131,  163,  197,  239,  293,   353,   431,  521,
                                               631,  761,  919,  1103, 1327, 1597, 1931,  2333,  2801, 3371,
                                               4049, 4861, 5839, 7013, 8419, 10103, 12143, 14591, 17519};
    if (count == 0) return 0;
    std::int32_t size = kPrimes[0];
    for (std::size_t added = 0; added < count; ++added)
        if (static_cast<std::int32_t>(added) == size)
            for (std::int32_t p : kPrimes)
                if (p >= 2 * size) {
                    size = p;
                    break;
                }
    return size;
}

}  // namespace

std::string SaveData::EncodeSampleDict(const SampleDictType& dict) {
    const std::string lib = ", mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]";
    const std::string key_type = "[System.String" + lib;
    const std::string value_type = "[System.Int32" + lib;
    const std::string pair = "System.Collections.Generic.KeyValuePair`2[" + key_type + "," + value_type + "]";
    const std::string comparer = "System.Collections.Generic.GenericEqualityComparer`1[" + key_type + "]";

    NrbfWriter w;
    w.byte(kHeader);
    w.int32(1);   // root object id
    w.int32(-1);  // header id
    w.int32(1);   // major version
    w.int32(0);   // minor version

    w.byte(kSystemClassWithMembersAndTypes);
    w.int32(1);
    w.text("System.Collections.Generic.Dictionary`2[" + key_type + "," + value_type + "]");
    w.int32(4);
    for (const char* m : {"Version", "Comparer", "HashSize", "KeyValuePairs"}) w.text(m);
    for (std::uint8_t t : {kPrimitive, kSystemClass, kPrimitive, kSystemClass}) w.byte(t);
    w.byte(kInt32Type);
    w.text(comparer);
    w.byte(kInt32Type);
    w.text(pair + "[]");
    // Member values: the version counts the adds.
    w.int32(static_cast<std::int32_t>(dict.size()));
    w.byte(kMemberReference);
    w.int32(2);
    w.int32(hash_size(dict.size()));
    if (dict.empty()) {
        w.byte(kObjectNull);
    } else {
        w.byte(kMemberReference);
        w.int32(3);
    }

    w.byte(kSystemClassWithMembersAndTypes);
    w.int32(2);
    w.text(comparer);
    w.int32(0);

    if (!dict.empty()) {
        w.byte(kBinaryArray);
        w.int32(3);
        w.byte(0);  // a single-dimension array
        w.int32(1);
        w.int32(static_cast<std::int32_t>(dict.size()));
        w.byte(kSystemClass);
        w.text(pair);
        // Boxed pairs take negative ids, the key strings positive ones.
        std::int32_t next = 4;
        std::int32_t pair_class = 0;
        for (const auto& [key, value] : dict) {
            if (pair_class == 0) {
                pair_class = -next++;
                w.byte(kSystemClassWithMembersAndTypes);
                w.int32(pair_class);
                w.text(pair);
                w.int32(2);
                w.text("key");
                w.text("value");
                w.byte(kString);
                w.byte(kPrimitive);
                w.byte(kInt32Type);
            } else {
                w.byte(kClassWithId);
                w.int32(-next++);
                w.int32(pair_class);
            }
            w.byte(kBinaryObjectString);
            w.int32(next++);
            w.text(key);
            w.int32(value);
        }
    }
    w.byte(kMessageEnd);
    return eng::base64_encode(w.bytes());
}

SaveData& SaveData::Instance() {
    State& s = state();
    if (!s._instance) {
        auto record = std::make_unique<SaveData>();
        record->Reload();
        s._instance = std::move(record);
    }
    return *s._instance;
}

void SaveData::attach(eng::Storage& storage, const eng::Config& config) {
    State& s = state();
    s.storage = &storage;
    s.encryptor.emplace(StringEncryptor::from_settings(config));
    // Otherwise the first save would put construction values over the player's file.
    if (s._instance && s.file_unread) {
        s.file_unread = false;
        s._jsonText.clear();
        if (storage.exists(kFileName)) s._instance->Reload();
    }
}

void SaveData::detach(const eng::Storage& storage) {
    if (state().storage == &storage) state().storage = nullptr;
}

void SaveData::reset_for_tests() { state() = State{}; }
const eng::StateHome::Entry kForgetRecord{&SaveData::reset_for_tests};

std::string SaveData::GetSaveFilePath() {
    const State& s = state();
    return s.storage ? s.storage->path(kFileName).string() : std::string();
}

const std::string& SaveData::json_text() { return state()._jsonText; }

std::optional<std::string> SaveData::read_file() {
    State& s = state();
    if (!s.storage) {
        eng::log_warning("SaveData: no data folder yet; starting from the construction values");
        return std::nullopt;
    }
    if (!s.storage->exists(kFileName)) return std::nullopt;
    std::optional<std::string> text = s.storage->read(kFileName);
    if constexpr (_angouka) {
        if (text) text = s.encryptor->Decrypt(*text);
    }
    std::string why = "unreadable";
    if (text) {
        auto parsed = eng::parse_json(*text, &why);
        if (parsed && parsed->is_object()) return text;
        if (parsed) why = "not a JSON object";
    }
    // Kept for whoever wants to look at it; the game goes on as on a first start.
    const auto aside = s.storage->move_aside(kFileName);
    if (aside) {
        eng::log_error("SaveData: damaged record (" + why + "), moved aside to " + aside->string() + "; starting fresh");
    } else {
        s.no_save = true;
        eng::log_error("SaveData: damaged record (" + why +
                       ") could not be moved aside; starting fresh and running without saving, so it stays as it is");
    }
    return std::nullopt;
}

bool SaveData::Save() {
    State& s = state();
    s._jsonText = eng::dump_json(to_json());
    if (!s.storage) {
        eng::log_error("SaveData: no data folder; record not written");
        return false;
    }
    if (s.keep_aside && !s.no_save) {
        s.keep_aside = false;
        if (const auto aside = s.storage->move_aside(kFileName)) {
            eng::log_warning("SaveData: the record as read is kept as " + aside->string());
        } else if (s.storage->exists(kFileName)) {
            s.no_save = true;
            eng::log_error("SaveData: the record as read could not be kept aside; running without saving");
        }
    }
    if (s.no_save) {
        eng::log_error("SaveData: not saving, so the damaged record stays as it is");
        return false;
    }
    std::string out = s._jsonText;
    if constexpr (_angouka) out = s.encryptor->Encrypt(out);
    std::string error;
    if (!s.storage->atomic_replace(kFileName, out, &error)) {
        eng::log_error("SaveData: write failed, previous record kept: " + error);
        return false;
    }
    return true;
}

// The file is read only when nothing is cached; no file means a fresh record's text.
void SaveData::Reload() {
    State& s = state();
    std::string text = s._jsonText;
    if (text.empty()) {
        s.file_unread = !s.storage;
        auto from_file = read_file();
        text = from_file ? *from_file : eng::dump_json(SaveData().to_json());
        // Not cached while the file is still unread, so attach can read it.
        if (!s.file_unread) s._jsonText = text;
    }
    if (auto parsed = eng::parse_json(text); parsed && parsed->is_object()) read_json(*parsed);
    OnAfterDeserialize();
}

void SaveData::Delete() {
    State& s = state();
    s._jsonText = eng::dump_json(SaveData().to_json());
    read_json(*eng::parse_json(s._jsonText));
    OnAfterDeserialize();
}

void SaveData::OnBeforeSerialize() {
    // What the file carried goes back unchanged; only a record without one gets ours.
    if (_sampleDictJson.empty()) _sampleDictJson = EncodeSampleDict(SampleDict);
}

// The dictionary text is opaque: nothing reads it back into SampleDict, which
// never changes anyway.
void SaveData::OnAfterDeserialize() {}

eng::Json SaveData::to_json() {
    OnBeforeSerialize();
    eng::Json obj = eng::Json::object();
    for (const Field& f : kFields) obj[f.key] = value_of(*this, f.member);
    return obj;
}

void SaveData::read_json(const eng::Json& obj) {
    bool damaged = false;
    for (const Field& f : kFields)
        if (!read_value(*this, obj, f.key, f.member)) {
            eng::log_error(std::string("SaveData: \"") + f.key + "\" does not fit its type; its first-start value is used");
            damaged = true;
        }
    // The file as read goes aside before anything overwrites it.
    if (damaged) state().keep_aside = true;
}

}  // namespace frame
