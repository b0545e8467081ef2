/*
 * Checks the generated sound cues by properties that can be measured: peak level, length,
 * difference from one another and repeatability. A clip name is reduced to its cue, which decides
 * the samples; toWav then wraps 16-bit samples in a file header, tested here with hand-written
 * values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "platform/sdl/ToneSynth.h"

namespace {

using platform::sdl::ToneSynth;

// Only names listed here are checked for loudness, length and distinctness, so a new cue has to be
// added.
const std::vector<std::string> kCues = {"btnClick", "swoosh", "youWin", "youLose", "draw", "wordDiscovered",
                                        "letterConfirmed", "rankUp", "rankDown", "starUp", "starDown", "timer7sec",
                                        "opponentFound", "moneyUp", "moneyDown", "gridCellGoingDown", "scoreChange"};

double seconds(const std::vector<int16_t>& samples) { return static_cast<double>(samples.size()) / ToneSynth::kSampleRate; }

int peak(const std::vector<int16_t>& samples) {
    int p = 0;
    // Widened to int because the magnitude of -32768 does not fit in int16_t.
    for (int16_t s : samples) p = std::max(p, std::abs(static_cast<int>(s)));
    return p;
}

TEST(ToneSynth, EveryCueIsAudibleShortAndUnlikeTheOthers) {
    std::set<std::vector<int16_t>> distinct;
    for (const std::string& cue : kCues) {
        const auto samples = ToneSynth::synthesise("Audio/" + cue);
        EXPECT_GT(peak(samples), 3000) << cue;
        EXPECT_GT(seconds(samples), 0.02) << cue;
        EXPECT_LT(seconds(samples), cue == "timer7sec" ? 7.5 : 1.5) << cue;
        distinct.insert(samples);
    }
    // The set drops equal sample lists, so a smaller count means that two cues sound the same.
    EXPECT_EQ(distinct.size(), kCues.size());
    // The countdown cue ticks through the last seven seconds.
    EXPECT_GT(seconds(ToneSynth::synthesise("timer7sec")), 6.0);
}

TEST(ToneSynth, TheCueIsTheLastPartOfTheClipNameAndOtherNamesGetTonesOfTheirOwn) {
    EXPECT_EQ(ToneSynth::cueOf("Audio/Match/btnClick.wav"), "btnClick");
    EXPECT_EQ(ToneSynth::cueOf("btnClick"), "btnClick");
    EXPECT_EQ(ToneSynth::synthesise("Sounds/btnClick"), ToneSynth::synthesise("btnClick"));
    const auto a = ToneSynth::synthesise("Audio/customA");
    const auto b = ToneSynth::synthesise("Audio/customB");
    EXPECT_GT(peak(a), 3000);
    EXPECT_NE(a, b);
    // Synthesising a name twice must give identical samples, so no random or leftover state may
    // enter the tone.
    EXPECT_EQ(a, ToneSynth::synthesise("Audio/customA"));
}

TEST(ToneSynth, WavFileHoldsTheSamplesAsMono16Bit) {
    const std::vector<int16_t> samples = {0, 1000, -1000, 32000};
    const std::vector<uint8_t> wav = ToneSynth::toWav(samples, 22050);
    // A 44 byte header and four samples of two bytes: 52 in all.
    ASSERT_EQ(wav.size(), 44u + samples.size() * 2);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 12), "WAVE");
    // WAV numbers are little-endian. The top byte is cast before its shift, since a value of 128
    // or more moved up 24 bits would overflow int.
    auto u32 = [&wav](size_t at) { return wav[at] | wav[at + 1] << 8 | wav[at + 2] << 16 | static_cast<uint32_t>(wav[at + 3]) << 24; };
    auto u16 = [&wav](size_t at) { return static_cast<uint16_t>(wav[at] | wav[at + 1] << 8); };
    // The RIFF size leaves out the tag and the size field itself: 52 - 8 = 44.
    EXPECT_EQ(u32(4), wav.size() - 8);
    EXPECT_EQ(u16(22), 1);         // channels
    EXPECT_EQ(u32(24), 22050u);    // sample rate
    EXPECT_EQ(u16(34), 16);        // bits
    EXPECT_EQ(u32(40), 8u);        // data bytes
    int16_t last = 0;
    // Copied because the bytes may not be aligned for int16_t. The fourth sample starts 3 * 2 = 6
    // bytes into the data, and the comparison relies on a little-endian host.
    std::memcpy(&last, &wav[44 + 6], 2);
    EXPECT_EQ(last, 32000);
}

}  // namespace
