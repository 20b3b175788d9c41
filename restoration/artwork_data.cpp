#include "restoration/artwork_data.hpp"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/resources.hpp"
#include "engine/util/log.hpp"

namespace restoration {

namespace {

// Thrown only inside this file and caught in parse_artwork: a refusal with
// the field it concerns.
struct Refusal {
    // The place in the record as the log shows it, for example "spots[2].radius".
    std::string field;
    std::string reason;
};

// Never returns, which is why the helpers below can use a pointer right after the test that
// refuses null.
[[noreturn]] void refuse(std::string field, std::string reason) { throw Refusal{std::move(field), std::move(reason)}; }

// The result points into obj and is valid only as long as obj lives unchanged; null means the key
// is absent.
const eng::Json* member_of(const eng::Json& obj, std::string_view key) {
    auto it = obj.find(std::string(key));
    return it == obj.end() ? nullptr : &*it;
}

// key is what is looked up, field the full place for the log. An empty string is refused just like
// a number or null.
std::string text_field(const eng::Json& obj, std::string_view key, const std::string& field) {
    const eng::Json* v = member_of(obj, key);
    if (!v) refuse(field, "missing");
    if (!v->is_string() || v->get<std::string>().empty()) refuse(field, "not a resource path");
    return v->get<std::string>();
}

float number_field(const eng::Json& obj, std::string_view key, const std::string& field) {
    const eng::Json* v = member_of(obj, key);
    if (!v) refuse(field, "missing");
    if (!v->is_number()) refuse(field, "not a number");
    const double d = v->get<double>();
    // The limit of one million either way keeps the value well inside float range before the
    // narrowing below.
    if (!std::isfinite(d) || std::fabs(d) > 1e6) refuse(field, "not a usable number");
    return static_cast<float>(d);
}

void require_picture(const eng::Resources& resources, const std::string& path, const std::string& field) {
    if (!resources.try_picture(path)) refuse(field, "no picture at " + path);
}

// Checks one spot in full, including its fit with the member's special spots; duplicates and
// missing spots need the whole list and are left to parse_artwork.
ArtworkSpotRecord parse_spot(const eng::Json& s, const std::string& at, const ArtworkMember& member,
                             const eng::Resources& resources) {
    if (!s.is_object()) refuse(at, "not an object");
    ArtworkSpotRecord spot;
    const eng::Json* nam = member_of(s, "nam");
    if (!nam) refuse(at + ".nam", "missing");
    // Read as 64 bits before the range test: 4294967296 is refused here, whereas narrowing it to
    // int first could turn it into a valid 0.
    if (!nam->is_number_integer() || nam->get<std::int64_t>() < 0 || nam->get<std::int64_t>() > 999)
        refuse(at + ".nam", "not a spot number (0 to 999)");
    spot.nam = nam->get<int>();
    spot.position = {number_field(s, "x", at + ".x"), number_field(s, "y", at + ".y")};

    // A spot without "shape" is a circle; one that is present must be a known word.
    const std::string shape = member_of(s, "shape") ? text_field(s, "shape", at + ".shape") : "circle";
    if (shape == "circle") {
        spot.shape = ArtworkSpotRecord::Shape::Circle;
        spot.radius = number_field(s, "radius", at + ".radius");
        if (!(spot.radius > 0)) refuse(at + ".radius", "must be above 0");
    } else if (shape == "box") {
        spot.shape = ArtworkSpotRecord::Shape::Box;
        spot.size = {number_field(s, "w", at + ".w"), number_field(s, "h", at + ".h")};
        if (!(spot.size.x > 0)) refuse(at + ".w", "must be above 0");
        if (!(spot.size.y > 0)) refuse(at + ".h", "must be above 0");
    } else {
        refuse(at + ".shape", "unknown shape \"" + shape + "\" (circle or box)");
    }

    // Positions count from the centre of the area, so each side allows half of it: 4.25 across and
    // 3.4 up or down. A circle of radius 0.5 at x = 3.75 just fits, at x = 3.8 it reaches 4.3 and
    // is refused. The small slack absorbs float rounding at the exact edge.
    const eng::Vec2 half = spot.half_extent();
    const eng::Vec2 area = {kViewingArea.x / 2, kViewingArea.y / 2};
    if (std::fabs(spot.position.x) + half.x > area.x + 1e-4f || std::fabs(spot.position.y) + half.y > area.y + 1e-4f)
        refuse(at, "reaches outside the 8.5 x 6.8 viewing area");

    spot.damage = text_field(s, "damage", at + ".damage");
    require_picture(resources, spot.damage, at + ".damage");

    // The repaired sprite and the special list must agree both ways. For "Bijyutu_15", spot 5 must
    // have one and spot 4 must not.
    const bool special = std::find(member.special_spots.begin(), member.special_spots.end(), spot.nam) !=
                         member.special_spots.end();
    if (member_of(s, "repaired")) {
        if (!special)
            refuse(at + ".repaired", "spot " + std::to_string(spot.nam) + " is not a special spot of " +
                                         std::string(member.name));
        spot.repaired = text_field(s, "repaired", at + ".repaired");
        require_picture(resources, spot.repaired, at + ".repaired");
    } else if (special) {
        refuse(at + ".repaired", "special spot " + std::to_string(spot.nam) + " of " + std::string(member.name) +
                                     " has no repaired sprite");
    }
    return spot;
}

}  // namespace

// The behaviours a record may name, with the spot numbers each treats as special. An empty list
// also means that no top sprite is allowed. The order within a list matters, as pairs() returns
// its entries in it: "Bijyutu_23" gives 0, 2, 1 and so on. The list is built once and never
// changes, so pointers into it stay valid.
const std::vector<ArtworkMember>& artwork_members() {
    static const std::vector<ArtworkMember> members = {
        {"Bijyutu_Sinple", {}},
        {"Bijyutu_4", {0, 1, 3}},
        {"Bijyutu_13", {0, 1, 4}},
        {"Bijyutu_15", {5}},
        {"Bijyutu_19", {0, 8}},
        {"Bijyutu_20", {4, 5}},
        {"Bijyutu_21", {6}},
        {"Bijyutu_22", {7, 8}},
        {"Bijyutu_23", {0, 2, 1, 4, 5, 6}},
        {"Bijyutu_24", {8}},
    };
    return members;
}

// The name must match exactly; null for an unknown one.
const ArtworkMember* find_artwork_member(std::string_view name) {
    for (const ArtworkMember& m : artwork_members())
        if (m.name == name) return &m;
    return nullptr;
}

// A box stores its full width and height, so a width of 3 reaches 1.5 to each side of its centre.
eng::Vec2 ArtworkSpotRecord::half_extent() const {
    return shape == Shape::Circle ? eng::Vec2{radius, radius} : eng::Vec2{size.x / 2, size.y / 2};
}

bool uses_hammer(int index) {
    switch (index) {
        case 1: case 4: case 8: case 11: case 13: case 19: return true;
        default: return false;
    }
}

// The number is the artwork's index. It need not match the number in the record's member name,
// which is chosen by the "member" field.
std::string artwork_path(int index) { return "Bijyutuhin/Bijyutu_" + std::to_string(index); }

// The pointer goes into spots and is lost when that list changes; null when no spot has the
// number.
const ArtworkSpotRecord* ArtworkRecord::spot(int nam) const {
    for (const ArtworkSpotRecord& s : spots)
        if (s.nam == nam) return &s;
    return nullptr;
}

// Follows the member's order, not the file's. An unknown member gives an empty list and an absent
// spot is skipped, though neither occurs in a record from parse_artwork.
std::vector<ArtworkPair> ArtworkRecord::pairs() const {
    std::vector<ArtworkPair> out;
    if (const ArtworkMember* m = find_artwork_member(member))
        for (int k : m->special_spots)
            if (const ArtworkSpotRecord* s = spot(k)) out.push_back({k, s->repaired});
    return out;
}

std::optional<ArtworkRecord> parse_artwork(const eng::Json& json, int index, std::string_view file,
                                           const eng::Resources& resources) {
    try {
        if (!json.is_object()) refuse("file", "not a JSON object");
        ArtworkRecord rec;
        rec.index = index;
        rec.file = std::string(file);
        rec.picture = text_field(json, "picture", "picture");
        require_picture(resources, rec.picture, "picture");
        // Without a "base" the picture itself serves as one, so later code always finds a usable
        // path.
        rec.base = member_of(json, "base") ? text_field(json, "base", "base") : rec.picture;
        require_picture(resources, rec.base, "base");
        rec.shop = text_field(json, "shop", "shop");
        require_picture(resources, rec.shop, "shop");

        rec.member = text_field(json, "member", "member");
        // Looked up before the spots, because parse_spot needs the member's special list.
        const ArtworkMember* member = find_artwork_member(rec.member);
        if (!member) refuse("member", "unknown behaviour \"" + rec.member + "\"");
        // A member without special spots must not carry a top sprite, and one with them must, so a
        // wrongly chosen member shows up at load time.
        if (member->special_spots.empty()) {
            if (member_of(json, "top_sprite")) refuse("top_sprite", rec.member + " has no top sprite");
        } else {
            rec.top_sprite = text_field(json, "top_sprite", "top_sprite");
            require_picture(resources, rec.top_sprite, "top_sprite");
        }

        const eng::Json* spots = member_of(json, "spots");
        if (!spots) refuse("spots", "missing");
        if (!spots->is_array()) refuse("spots", "not a list");
        if (spots->empty()) refuse("spots", "no spots");
        std::set<int> seen;
        for (std::size_t i = 0; i < spots->size(); ++i) {
            const std::string at = "spots[" + std::to_string(i) + "]";
            ArtworkSpotRecord s = parse_spot((*spots)[i], at, *member, resources);
            // insert reports false for a number already seen. Spots are looked up by number, so a
            // second one with the same number could never be found.
            if (!seen.insert(s.nam).second) refuse(at + ".nam", "duplicate spot number " + std::to_string(s.nam));
            rec.spots.push_back(std::move(s));
        }
        // Possible only after the whole list is read: a "Bijyutu_4" record with spots 0 and 1
        // alone is refused for the missing 3.
        for (int k : member->special_spots)
            if (!seen.count(k))
                refuse("spots", "special spot " + std::to_string(k) + " of " + rec.member + " is missing");
        return rec;
    } catch (const Refusal& r) {
        eng::log_error("Artwork data refused: " + std::string(file) + " (" + r.field + "): " + r.reason);
        return std::nullopt;
    } catch (const eng::Json::exception& e) {
        eng::log_error("Artwork data refused: " + std::string(file) + ": " + e.what());
        return std::nullopt;
    }
}

// A missing file and bad JSON are logged with the place "(file)", since no field has been reached
// yet.
std::optional<ArtworkRecord> load_artwork(const eng::Resources& resources, int index) {
    const std::string path = artwork_path(index);
    auto text = resources.text(path);
    if (!text) {
        eng::log_error("Artwork data refused: " + path + " (file): not found");
        return std::nullopt;
    }
    std::string error;
    auto json = eng::parse_json(*text, &error);
    if (!json) {
        eng::log_error("Artwork data refused: " + path + " (file): " + error);
        return std::nullopt;
    }
    return parse_artwork(*json, index, path, resources);
}

// Null covers an index out of range as well as a record that was refused, so callers need a single
// test.
const ArtworkRecord* ArtworkSet::find(int index) const {
    if (index < 0 || index >= static_cast<int>(artworks.size()) || !artworks[index]) return nullptr;
    return &*artworks[index];
}

ArtworkSet load_artworks(const eng::Resources& resources) {
    ArtworkSet set;
    // A refused record is still pushed, as an empty slot, so that position and index stay equal:
    // if artwork 3 fails, artwork 4 is still in slot 4.
    for (int i = 0; i < kArtworkCount; ++i) set.artworks.push_back(load_artwork(resources, i));
    return set;
}

}  // namespace restoration
