#pragma once
// SaveData: the game record, one process-wide instance that every feature
// reads and changes in place. It lives in the file "SaveData" of the data
// folder as one compact UTF-8 JSON object whose keys are the fields below, in
// this order. Only the root manager (Data_Manager) writes it.
//
// Rules:
// - The record's storage is handed in at start-up (attach); Instance() loads
//   the file on its first use after that, at most once per process. A record
//   used before attach reads its file at attach, so no save can put
//   construction values over a player's record.
// - A file that cannot be read or parsed is moved aside (kept, never deleted)
//   and the game starts from the construction values.
// - Saving replaces the file through a temporary file and a rename: a kill or
//   a failed write leaves the previous record whole.
// - Clock ticks are 100 ns since 0001-01-01 local time, written as exact JSON
//   integers, never through a double.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/util/json.hpp"

namespace eng {
class Config;
class Storage;
}  // namespace eng

namespace frame {

class SaveData {
public:
    using SampleDictType = std::vector<std::pair<std::string, std::int32_t>>;

    // The file name inside the data folder (no extension).
    static constexpr const char* kFileName = "SaveData";
    // Encrypt the file with StringEncryptor: off, so the file is plain JSON.
    static constexpr bool _angouka = false;

    // The record; its first use (after attach) loads the file.
    static SaveData& Instance();
    // Where the record lives. The root manager calls it at start-up; the
    // storage must outlive the record's use (detach when it goes).
    static void attach(eng::Storage& storage, const eng::Config& config);
    static void detach(const eng::Storage& storage);
    // Forgets the record, its cache and its storage, as a new process would.
    static void reset_for_tests();
    // Full path of the file; empty before attach.
    static std::string GetSaveFilePath();
    // The last JSON text read from or written to the file.
    static const std::string& json_text();

    // Writes the record, replacing the file whole. False (logged) when the
    // write failed; the previous file is then untouched.
    bool Save();
    // Overwrites the fields from the cached text (the file if nothing is cached).
    void Reload();
    // Back to the construction values in memory; the file changes at the next save.
    void Delete();

    // Serializer hooks.
    void OnBeforeSerialize();
    void OnAfterDeserialize();

    eng::Json to_json();
    // Absent keys keep their current value and unknown keys are ignored; a
    // value of the wrong kind gives the field its construction value, is
    // logged by key, and has the file kept aside at the next save. A list
    // keeps its length, a bad entry reading as false in its place.
    void read_json(const eng::Json& obj);

    // The record's serialized dictionary in the published MS-NRBF binary format,
    // Base64 encoded.
    static std::string EncodeSampleDict(const SampleDictType& dict);

    bool Flg = false;
    std::int32_t ReviewCnt = 0;
    float Snd_Se = 0;
    float Snd_Bgm = 0;
    // 2 Japanese, 3 Simplified Chinese, 4 Traditional Chinese, any other English.
    std::int32_t My_Language = 0;
    std::int32_t Ad_Jisya_Cnt = 0;
    std::string Osirase;
    std::string Privacy_Date;
    bool Review_On = false;
    std::int32_t My_Coin = 0;
    std::int32_t My_Lv = -1;
    std::int32_t My_Get_Bijyutu = -1;
    bool T_Syuhuku = false;
    bool T_Miss = false;
    bool T_KyaMo = false;
    bool T_CoinGet = false;
    bool T_Moyougae = false;
    bool Syuhuku_Miss = false;
    std::int32_t Bijyutuhin_Serect = -1;
    std::int32_t Gakubuti_Serect = 0;
    std::int32_t Light_Serect = 0;
    std::int32_t Porl_Serect = 0;
    std::int32_t Isu_Serect = 0;
    std::int32_t Ueki_Serect_L = 0;
    std::int32_t Ueki_Serect_R = 0;
    std::int32_t Kabe_Serect = 0;
    std::int32_t Kazari_Serect = 0;
    std::int32_t Yuka_Serect = 0;
    // Ownership lists: note Kazari before Kabe here, unlike the selections.
    std::vector<bool> Gakubuti;
    std::vector<bool> Light;
    std::vector<bool> Porl;
    std::vector<bool> Isu;
    std::vector<bool> Ueki;
    std::vector<bool> Kazari;
    std::vector<bool> Kabe;
    std::vector<bool> Yuka;
    bool Kyaku_Time_Chk = false;
    std::int64_t Kyaku_Start_Time = 0;
    std::int32_t Kyaku_Put_Cnt = 0;
    std::int64_t Bonuss_Time = 0;
    std::int64_t Ad_Interstitial = 0;
    // Kept as an opaque text: what the file held is written back unchanged.
    std::string _sampleDictJson;
    // Never written to the file.
    SampleDictType SampleDict{{"Key1", 50}, {"Key2", 150}, {"Key3", 550}};

private:
    // The text of the file, or nothing (moved aside and logged if damaged).
    static std::optional<std::string> read_file();
};

}  // namespace frame
