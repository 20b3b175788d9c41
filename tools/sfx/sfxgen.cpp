// sfxgen: the game's music and sound effects, synthesized from a few
// oscillators, envelopes and notes. 16-bit mono PCM at 22050 Hz.
//
//   sfxgen <dir>   writes <dir>/BGM/<name>.wav and <dir>/SE/<name>.wav
//
// Output is deterministic: no clock, no global random state, the same notes
// every run, so regenerating gives identical bytes. Music pieces are loops:
// a note that rings past the end wraps to the start, so the seam is silent.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

enum class Wave { Sine, Triangle, Square, Saw };

double osc(Wave w, double phase) {  // phase in cycles
    const double p = phase - std::floor(phase);
    switch (w) {
        case Wave::Sine: return std::sin(2 * kPi * p);
        case Wave::Triangle: return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
        case Wave::Square: return p < 0.5 ? 0.7 : -0.7;  // softened, it is loud
        case Wave::Saw: return 2 * p - 1;
    }
    return 0;
}

double midi_hz(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// A small xorshift so noise is the same every run.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : m_state(seed ? seed : 1) {}
    double next() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return static_cast<double>(m_state) / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t m_state;
};

struct Buffer {
    std::vector<double> s;
    bool loop = false;
    explicit Buffer(double seconds, bool looping = false)
        : s(static_cast<std::size_t>(std::lround(seconds * kRate)), 0.0), loop(looping) {}
    double seconds() const { return static_cast<double>(s.size()) / kRate; }
    void add(long i, double v) {
        const long n = static_cast<long>(s.size());
        if (loop) {
            i %= n;
            if (i < 0) i += n;
        } else if (i < 0 || i >= n) {
            return;
        }
        s[static_cast<std::size_t>(i)] += v;
    }
};

struct Tone {
    Wave wave = Wave::Sine;
    double attack = 0.005;  // seconds to full
    double decay = 0.3;     // time constant of the exponential fall after the attack
    double release = 0.05;  // fade after the held length
    double slide = 0;       // semitones of pitch change over the note
    double vibrato = 0;     // semitones
};

// A note of `hold` seconds starting at `at`, with its tail after it.
void note(Buffer& b, double at, double hold, double midi, double amp, const Tone& t) {
    const double total = hold + t.release;
    const long start = std::lround(at * kRate);
    const long count = std::lround(total * kRate);
    double phase = 0;
    for (long k = 0; k < count; ++k) {
        const double time = static_cast<double>(k) / kRate;
        double env = time < t.attack ? time / t.attack : std::exp(-(time - t.attack) / t.decay);
        if (time > hold) env *= std::max(0.0, 1 - (time - hold) / t.release);
        const double pitch = midi + t.slide * (time / total) + t.vibrato * std::sin(2 * kPi * 5.5 * time);
        phase += midi_hz(pitch) / kRate;
        b.add(start + k, amp * env * osc(t.wave, phase));
    }
}

// Band-limited-ish noise: white noise through a one-pole low-pass, with an envelope.
void noise_burst(Buffer& b, Noise& rng, double at, double length, double amp, double cutoff_hz, double decay) {
    const double a = 1 - std::exp(-2 * kPi * cutoff_hz / kRate);
    double lp = 0;
    const long start = std::lround(at * kRate);
    const long count = std::lround(length * kRate);
    for (long k = 0; k < count; ++k) {
        const double time = static_cast<double>(k) / kRate;
        lp += a * (rng.next() - lp);
        const double env = std::min(1.0, time / 0.002) * std::exp(-time / decay) * (1 - time / length);
        b.add(start + k, amp * env * lp);
    }
}

// --- music ---

struct Piece {
    double bpm;
    int bars;
    std::vector<std::vector<int>> chords;  // one chord (MIDI notes) per bar
    std::vector<double> melody;            // (beat, length in beats, note) triples; note < 0 is a rest
    Tone lead;
    double lead_amp;
    bool hats;
};

Buffer render(const Piece& p) {
    const double beat = 60.0 / p.bpm;
    Buffer b(p.bars * 4 * beat, true);
    const Tone pad{Wave::Sine, 0.25, 3.0, 0.4, 0, 0};
    const Tone bass{Wave::Triangle, 0.01, 0.5, 0.08, 0, 0};
    for (int bar = 0; bar < p.bars; ++bar) {
        const auto& chord = p.chords[static_cast<std::size_t>(bar) % p.chords.size()];
        const double t0 = bar * 4 * beat;
        for (int n : chord) note(b, t0, 4 * beat - 0.1, n, 0.05, pad);
        note(b, t0, 1.5 * beat, chord[0] - 12, 0.22, bass);
        note(b, t0 + 2 * beat, 1.5 * beat, chord[0] - 12 + 7, 0.18, bass);
    }
    for (std::size_t i = 0; i + 2 < p.melody.size(); i += 3)
        if (p.melody[i + 2] >= 0) note(b, p.melody[i] * beat, p.melody[i + 1] * beat * 0.9, p.melody[i + 2], p.lead_amp, p.lead);
    if (p.hats) {
        Noise rng(7);
        for (int k = 0; k < p.bars * 8; ++k)
            noise_burst(b, rng, k * beat / 2, 0.05, k % 2 ? 0.10 : 0.05, 6000, 0.015);
    }
    return b;
}

Buffer bgm_bijyutu() {
    // The museum: an unhurried walk in F major.
    Piece p{104, 8,
            {{65, 69, 72}, {62, 65, 69}, {70, 74, 77}, {60, 64, 67}, {65, 69, 72}, {62, 65, 69}, {70, 74, 77}, {60, 64, 70}},
            {}, Tone{Wave::Triangle, 0.01, 0.45, 0.12, 0, 0.08}, 0.16, true};
    const double m[] = {
        0, 1, 77, 1, 1, 76, 2, 2, 72,          4, 1, 74, 5, 1, 72, 6, 2, 69,
        8, 1.5, 70, 9.5, 0.5, 72, 10, 2, 74,   12, 1, 72, 13, 1, 70, 14, 2, 67,
        16, 1, 77, 17, 1, 79, 18, 2, 81,       20, 1, 79, 21, 1, 77, 22, 2, 74,
        24, 1, 74, 25, 1, 77, 26, 2, 79,       28, 2, 76, 30, 2, 72};
    p.melody.assign(std::begin(m), std::end(m));
    return render(p);
}

Buffer bgm_tark() {
    // The story: soft and slow, in A minor with a lift to C.
    Piece p{84, 6,
            {{57, 60, 64}, {53, 57, 60}, {60, 64, 67}, {55, 59, 62}, {57, 60, 64}, {52, 56, 59}},
            {}, Tone{Wave::Sine, 0.03, 0.9, 0.25, 0, 0.1}, 0.18, false};
    const double m[] = {
        0, 2, 76, 2, 1, 74, 3, 1, 72,   4, 3, 72, 7, 1, 69,   8, 2, 72, 10, 2, 76,
        12, 2, 74, 14, 2, 71,           16, 1, 72, 17, 1, 74, 18, 2, 76,   20, 4, 71};
    p.melody.assign(std::begin(m), std::end(m));
    return render(p);
}

Buffer bgm_ad() {
    // The visitor rush: bright and quick, in C major.
    Piece p{144, 8,
            {{60, 64, 67}, {65, 69, 72}, {67, 71, 74}, {60, 64, 67}},
            {}, Tone{Wave::Square, 0.005, 0.18, 0.05, 0, 0}, 0.07, true};
    const double m[] = {
        0, 0.5, 72, 0.5, 0.5, 76, 1, 0.5, 79, 1.5, 0.5, 76, 2, 1, 84, 3, 1, 79,
        4, 0.5, 77, 4.5, 0.5, 81, 5, 0.5, 84, 5.5, 0.5, 81, 6, 1, 77, 7, 1, 72,
        8, 0.5, 74, 8.5, 0.5, 79, 9, 0.5, 83, 9.5, 0.5, 79, 10, 1, 86, 11, 1, 83,
        12, 1, 84, 13, 1, 79, 14, 2, 72,
        16, 0.5, 72, 16.5, 0.5, 76, 17, 0.5, 79, 17.5, 0.5, 76, 18, 1, 84, 19, 1, 79,
        20, 0.5, 77, 20.5, 0.5, 81, 21, 0.5, 84, 21.5, 0.5, 81, 22, 1, 77, 23, 1, 72,
        24, 0.5, 74, 24.5, 0.5, 79, 25, 0.5, 83, 25.5, 0.5, 86, 26, 2, 84,
        28, 1, 79, 29, 1, 76, 30, 2, 72};
    p.melody.assign(std::begin(m), std::end(m));
    return render(p);
}

// --- effects ---

Buffer se_btn() {  // a soft, short blip
    Buffer b(0.1);
    note(b, 0, 0.05, 84, 0.5, Tone{Wave::Sine, 0.002, 0.03, 0.04, 5, 0});
    return b;
}

Buffer se_ok() {  // two rising chimes
    Buffer b(0.6);
    const Tone bell{Wave::Sine, 0.003, 0.25, 0.15, 0, 0};
    note(b, 0, 0.15, 84, 0.4, bell);
    note(b, 0.12, 0.3, 91, 0.4, bell);
    note(b, 0.12, 0.3, 103, 0.08, bell);
    return b;
}

Buffer se_ng() {  // a low, falling buzz
    Buffer b(0.5);
    const Tone buzz{Wave::Saw, 0.005, 0.2, 0.08, -1, 0};
    note(b, 0, 0.16, 52, 0.3, buzz);
    note(b, 0.2, 0.22, 48, 0.3, buzz);
    return b;
}

Buffer se_start() {  // a quick rising arpeggio
    Buffer b(0.8);
    const Tone t{Wave::Triangle, 0.003, 0.2, 0.2, 0, 0};
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) note(b, i * 0.08, i == 3 ? 0.35 : 0.08, notes[i], 0.35, t);
    return b;
}

Buffer se_hakusyu() {  // applause: many small claps thinning out
    Buffer b(1.5);
    Noise rng(11);
    Noise timing(23);
    for (int i = 0; i < 70; ++i) {
        const double at = (timing.next() + 1) / 2 * 1.2 * (0.3 + 0.7 * i / 70.0);
        const double amp = 0.35 * (1 - at / 1.5);
        noise_burst(b, rng, at, 0.06, amp, 2500 + 1500 * (timing.next() + 1), 0.012);
    }
    return b;
}

Buffer se_coin_get() {  // the classic two-step coin
    Buffer b(0.35);
    const Tone t{Wave::Square, 0.002, 0.15, 0.05, 0, 0};
    note(b, 0, 0.06, 83, 0.25, t);
    note(b, 0.06, 0.22, 88, 0.25, t);
    return b;
}

Buffer se_okane_regi() {  // cash register: drawer clack, then the bell
    Buffer b(0.9);
    Noise rng(5);
    noise_burst(b, rng, 0, 0.05, 0.5, 3000, 0.01);
    noise_burst(b, rng, 0.06, 0.05, 0.4, 2000, 0.01);
    const Tone bell{Wave::Sine, 0.002, 0.35, 0.2, 0, 0};
    for (int n : {88, 95, 100}) note(b, 0.12, 0.5, n, 0.18, bell);
    return b;
}

Buffer se_hunmer() {  // a hammer tap: a thump and a click
    Buffer b(0.3);
    Noise rng(3);
    note(b, 0, 0.12, 45, 0.6, Tone{Wave::Sine, 0.001, 0.06, 0.05, -12, 0});
    noise_burst(b, rng, 0, 0.04, 0.4, 5000, 0.006);
    return b;
}

Buffer se_jyajan() {  // "ta-daa": a short hit and a held chord
    Buffer b(1.2);
    const Tone brass{Wave::Saw, 0.02, 0.6, 0.2, 0, 0.06};
    for (int n : {60, 64, 67}) note(b, 0, 0.1, n + 12, 0.09, brass);
    for (int n : {60, 64, 67, 72}) note(b, 0.18, 0.7, n + 12, 0.09, brass);
    note(b, 0.18, 0.7, 48, 0.2, Tone{Wave::Triangle, 0.01, 0.6, 0.2, 0, 0});
    return b;
}

Buffer se_kaiwa(double midi) {  // a talk blip, one per typed character
    Buffer b(0.1);
    note(b, 0, 0.04, midi, 0.3, Tone{Wave::Triangle, 0.003, 0.03, 0.03, 1, 0});
    return b;
}

Buffer se_katen_open() {  // curtain: a rising swoosh
    Buffer b(1.0);
    Noise rng(17);
    double lp = 0, lp2 = 0;
    for (std::size_t k = 0; k < b.s.size(); ++k) {
        const double t = static_cast<double>(k) / kRate;
        const double cutoff = 300 + 3000 * t;
        const double a = 1 - std::exp(-2 * kPi * cutoff / kRate);
        lp += a * (rng.next() - lp);
        lp2 += a * (lp - lp2);
        const double env = std::sin(kPi * t / 1.0);
        b.s[k] += 0.6 * env * (lp - lp2);
    }
    return b;
}

Buffer se_peta() {  // a soft slap of something stuck on
    Buffer b(0.15);
    Noise rng(29);
    noise_burst(b, rng, 0, 0.08, 0.5, 1200, 0.02);
    note(b, 0, 0.05, 57, 0.3, Tone{Wave::Sine, 0.001, 0.03, 0.03, -5, 0});
    return b;
}

// --- output ---

std::vector<std::int16_t> to_pcm(const Buffer& b, double peak_target) {
    double peak = 0;
    for (double v : b.s) peak = std::max(peak, std::fabs(v));
    const double gain = peak > 0 ? peak_target / peak : 0;
    std::vector<std::int16_t> out(b.s.size());
    for (std::size_t i = 0; i < b.s.size(); ++i)
        out[i] = static_cast<std::int16_t>(std::lround(std::clamp(b.s[i] * gain, -1.0, 1.0) * 32767));
    return out;
}

void put32(std::ofstream& f, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) f.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void put16(std::ofstream& f, std::uint16_t v) {
    f.put(static_cast<char>(v & 0xFF));
    f.put(static_cast<char>(v >> 8));
}

bool write_wav(const std::filesystem::path& file, const std::vector<std::int16_t>& pcm) {
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    if (!f) return false;
    const auto data_bytes = static_cast<std::uint32_t>(pcm.size() * 2);
    f.write("RIFF", 4);
    put32(f, 36 + data_bytes);
    f.write("WAVEfmt ", 8);
    put32(f, 16);
    put16(f, 1);  // PCM
    put16(f, 1);  // mono
    put32(f, kRate);
    put32(f, kRate * 2);
    put16(f, 2);
    put16(f, 16);
    f.write("data", 4);
    put32(f, data_bytes);
    for (std::int16_t v : pcm) put16(f, static_cast<std::uint16_t>(v));
    return static_cast<bool>(f);
}

struct Clip {
    const char* folder;
    const char* name;
    std::function<Buffer()> make;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sfxgen <dir>   (writes <dir>/BGM/*.wav and <dir>/SE/*.wav)\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    const std::vector<Clip> clips = {
        {"BGM", "Bgm_Bijyutu", bgm_bijyutu},
        {"BGM", "Bgm_Tark", bgm_tark},
        {"BGM", "Bgm_Ad", bgm_ad},
        {"SE", "Btn", se_btn},
        {"SE", "OK", se_ok},
        {"SE", "NG", se_ng},
        {"SE", "Start", se_start},
        {"SE", "Hakusyu", se_hakusyu},
        {"SE", "Coin_get", se_coin_get},
        {"SE", "Okane_Regi", se_okane_regi},
        {"SE", "Hunmer", se_hunmer},
        {"SE", "Jyajan", se_jyajan},
        {"SE", "KatenOpen", se_katen_open},
        {"SE", "Peta", se_peta},
        // Talk blips: the director, the narration, the player, the swindler.
        {"SE", "Kaiwa_0", [] { return se_kaiwa(76); }},
        {"SE", "Kaiwa_1", [] { return se_kaiwa(69); }},
        {"SE", "Kaiwa_2", [] { return se_kaiwa(81); }},
        {"SE", "Kaiwa_3", [] { return se_kaiwa(62); }},
    };
    for (const Clip& c : clips) {
        const std::filesystem::path dir = root / c.folder;
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        const Buffer b = c.make();
        // Music sits a little lower than effects so a button stays audible over it.
        if (!write_wav(dir / (std::string(c.name) + ".wav"), to_pcm(b, b.loop ? 0.6 : 0.8))) {
            std::fprintf(stderr, "sfxgen: cannot write %s\n", (dir / c.name).c_str());
            return 1;
        }
    }
    return 0;
}
