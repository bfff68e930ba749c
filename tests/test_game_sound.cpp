// The game's sound operations over the recorded sound layer.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "game/media/sound_catalogue.h"
#include "game/sound.h"
#include "platform/keys.h"
#include "program/main_program.h"
#include "support/game_rig.h"

namespace zv {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A mono 16-bit 44100 Hz WAV of `frames` frames of one value.
Bytes tiny_wav(std::int16_t value, std::uint32_t frames)
{
    // A 44-byte RIFF/WAVE header followed by 2 bytes per frame. The RIFF size at offset 4 counts
    // everything after its own field: 36 + data_bytes.
    const std::uint32_t data_bytes = frames * 2;
    Bytes b(44 + data_bytes);
    // Writes v little-endian in the given number of bytes.
    auto put = [&b](std::size_t at, std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    std::memcpy(b.data(), "RIFF", 4);
    put(4, 36 + data_bytes, 4);
    std::memcpy(b.data() + 8, "WAVEfmt ", 8);
    // A 16-byte PCM fmt chunk: format 1, 1 channel, 44100 Hz, byte rate 44100 · 2 = 88200, 2-byte
    // blocks of 16 bits.
    put(16, 16, 4);
    put(20, 1, 2);
    put(22, 1, 2);
    put(24, 44100, 4);
    put(28, 88200, 4);
    put(32, 2, 2);
    put(34, 16, 2);
    std::memcpy(b.data() + 36, "data", 4);
    put(40, data_bytes, 4);
    for (std::uint32_t i = 0; i < frames; ++i)
        put(44 + 2 * i, static_cast<std::uint16_t>(value), 2);
    return b;
}

// Files for load_sounds_from, by index (0 the module); an index not set is missing.
class FileSet {
public:
    // The bytes live in bytes_, and files_ holds an EmbeddedFile pointing into them. Map nodes
    // stay put when other indices are added, so earlier pointers stay valid. Setting an index
    // again replaces both entries.
    void set(int index, Bytes bytes, media::FileKind kind = media::FileKind::wav)
    {
        bytes_[index] = std::move(bytes);
        files_[index] = {bytes_[index].data(), static_cast<std::uint32_t>(bytes_[index].size()), kind};
    }
    // Fills indices 1..sample_count with 64-frame WAVs. Index 0, the module, stays unset and so
    // reads as missing.
    void set_all_samples(std::int16_t value)
    {
        for (int index = 1; index <= SoundState::sample_count; ++index)
            set(index, tiny_wav(value, 64));
    }
    // The returned lookup captures this, so the FileSet must outlive every use of it. An unset
    // index yields nullptr.
    SoundFiles lookup() const
    {
        return [this](int index) -> const media::EmbeddedFile* {
            auto it = files_.find(index);
            return it == files_.end() ? nullptr : &it->second;
        };
    }

private:
    std::map<int, Bytes> bytes_;
    std::map<int, media::EmbeddedFile> files_;
};

// Operation names in the order the sound layer recorded them.
std::vector<std::string> operations(const Sound& sound)
{
    std::vector<std::string> ops;
    for (const SoundCall& call : sound.calls())
        ops.push_back(call.operation);
    return ops;
}

// rfind with position 0 is a prefix test: any logged back-end call beginning with "audio_" counts
// as a device call.
bool device_calls_made(const HeadlessBackend& backend)
{
    for (const std::string& call : backend.call_log())
        if (call.rfind("audio_", 0) == 0)
            return true;
    return false;
}

class GameSound : public ::testing::Test {
protected:
    test::GameRig rig;
    Game& g = rig.g;
    Sound& sound = rig.rt.sound();

    // Every sound operation the game has, as a whole run would make them.
    void whole_run(const SoundFiles& files)
    {
        // Indices 0 and sample_count + 1 lie outside 1..sample_count, so play_sample is also
        // driven with indices that have no sample.
        start_sound(g);
        load_sounds_from(g, files);
        for (int index = 0; index <= SoundState::sample_count + 1; ++index)
            play_sample(g, index);
        for (int order : {music_order::title, music_order::game, music_order::boss, music_order::end_of_game})
            set_music_order(g, order);
    }

    // The state a run without sound must leave: sound_ok 0, no module, and handle 0 for each
    // sample.
    void expect_silent_state() const
    {
        EXPECT_EQ(g.sound.sound_ok, 0);
        EXPECT_EQ(g.sound.music_module, 0);
        for (int index = 1; index <= SoundState::sample_count; ++index)
            EXPECT_EQ(*g.sound.sample_handle(index), 0) << index;
    }
};

// With sound_disabled, no operation of the whole run reaches the sound layer or the back end. Only
// close_sound_library still records a close, and it too makes no device call.
TEST_F(GameSound, SoundSwitchedOffMakesNoCallButTheQuitEntrysClose)
{
    FileSet files;
    files.set_all_samples(1000);
    g.launch.sound_disabled = 1;
    whole_run(files.lookup());
    expect_silent_state();
    EXPECT_TRUE(sound.calls().empty());
    EXPECT_FALSE(device_calls_made(rig.backend)) << "no audio device is opened at all";

    close_sound_library(g);
    EXPECT_EQ(operations(sound), std::vector<std::string>{"close"});
    EXPECT_FALSE(device_calls_made(rig.backend));
}

// Without a device, init is recorded once with 44100, 32, 0 and 0 as its last value. Nothing else
// follows, no message box is shown, and the later close is still recorded.
TEST_F(GameSound, NoAudioDeviceRunsSilentAndReportsNothing)
{
    FileSet files;
    files.set_all_samples(1000);
    rig.backend.set_audio_available(false);
    whole_run(files.lookup());
    expect_silent_state();
    EXPECT_EQ(std::vector<SoundCall>(sound.calls().begin(), sound.calls().end()),
              (std::vector<SoundCall>{{"init", {44100, 32, 0}, 0}}));
    EXPECT_TRUE(rig.backend.message_boxes().empty());

    close_sound_library(g);
    EXPECT_EQ(operations(sound), (std::vector<std::string>{"init", "close"}));
}

// A successful init carries 1 as its last value and opens the device. close_sound_library closes
// it, and audio_close is the back end's last call.
TEST_F(GameSound, StartsTheLibraryAt44100HzWith32Voices)
{
    start_sound(g);
    EXPECT_EQ(g.sound.sound_ok, 1);
    EXPECT_EQ(sound.calls().front(), (SoundCall{"init", {44100, 32, 0}, 1}));
    EXPECT_TRUE(sound.device_open());
    close_sound_library(g);
    EXPECT_FALSE(sound.device_open());
    EXPECT_EQ(rig.backend.call_log().back(), "audio_close");
}

// The damaged module is still offered through music_load but gets 0, and no music call follows.
// All 12 sample loads are tried, and only the 40 bytes of 0x55 (index 5) and the empty file (index
// 9) end with handle 0.
TEST_F(GameSound, FailedLoadsSkipOnlyThatSound)
{
    FileSet files;
    files.set_all_samples(1000);
    files.set(0, Bytes{'I', 'M', 'P', 'M', 0, 0}, media::FileKind::it_module);  // damaged
    files.set(5, Bytes(40, 0x55));                                               // damaged
    files.set(9, Bytes{});                                                       // empty
    start_sound(g);
    load_sounds_from(g, files.lookup());

    EXPECT_EQ(g.sound.music_module, 0);
    std::vector<std::string> expected_ops{"init", "music_load"};
    for (int index = 1; index <= SoundState::sample_count; ++index) {
        expected_ops.push_back("sample_load");
        const bool damaged = index == 5 || index == 9;
        EXPECT_EQ(*g.sound.sample_handle(index) == 0, damaged) << index;
    }
    EXPECT_EQ(operations(sound), expected_ops) << "no music play, volume or order without a module";

    // Only play calls may follow. Their first arguments are 1..12 without 5 and 9: indices 0 and
    // 13 play nothing, failed samples play nothing, and set_music_order makes no call without a
    // module.
    sound.clear_calls();
    for (int index = 0; index <= SoundState::sample_count + 1; ++index)
        play_sample(g, index);
    set_music_order(g, music_order::game);
    std::vector<long long> played;
    for (const SoundCall& call : sound.calls()) {
        ASSERT_EQ(call.operation, "play");
        played.push_back(call.arguments.at(0));
    }
    EXPECT_EQ(played, (std::vector<long long>{1, 2, 3, 4, 6, 7, 8, 10, 11, 12}));
}

TEST_F(GameSound, SampleHandlesFollowTheCatalogueOrder)
{
    // Catalogue index paired with the SoundState field its handle must live in.
    const std::vector<std::pair<int, int SoundState::*>> fields = {
        {1, &SoundState::snd_menu_move},     {2, &SoundState::snd_menu_select},
        {3, &SoundState::snd_shot_weapon3},  {4, &SoundState::snd_explosion},
        {5, &SoundState::snd_enemy_shot},    {6, &SoundState::snd_enemy_shot2},
        {7, &SoundState::snd_shot_weapon0},  {8, &SoundState::snd_shot_spread},
        {9, &SoundState::snd_enemy_hit},     {10, &SoundState::snd_pickup},
        {11, &SoundState::snd_boss_warning}, {12, &SoundState::snd_shot_weapon4},
    };
    for (const auto& [index, field] : fields) {
        EXPECT_EQ(g.sound.sample_handle(index), &(g.sound.*field)) << index;
        EXPECT_EQ(media::sample_catalogue[static_cast<std::size_t>(index - 1)].index, index);
    }
    // Indices outside 1..12 have no handle.
    EXPECT_EQ(g.sound.sample_handle(0), nullptr);
    EXPECT_EQ(g.sound.sample_handle(13), nullptr);
}

// All samples are silent except the explosion, which holds 1234 for 100 frames. render takes a
// frame count and writes 2 interleaved values per frame. Before any play the mix is 0.
TEST_F(GameSound, APlayedSampleShowsInTheMix)
{
    FileSet files;
    files.set_all_samples(0);
    files.set(sample::explosion, tiny_wav(1234, 100));
    start_sound(g);
    load_sounds_from(g, files.lookup());
    // The mixer the device pulls from; nullptr would mean no device was opened.
    SoundMixer* device_mixer = rig.backend.audio_mixer();
    ASSERT_NE(device_mixer, nullptr);

    std::vector<std::int16_t> out(2 * 16);
    device_mixer->render(out.data(), 16);
    EXPECT_EQ(out[0], 0);
    play_sample(g, sample::explosion);
    play_sample(g, sample::explosion);
    out.resize(2 * (Sound::output_delay_frames + 16));
    device_mixer->render(out.data(), Sound::output_delay_frames + 16);
    // Both plays start output_delay_frames later and add up: 2 · 1234 in the first value of that
    // frame. The last value written is still inside the 100-frame sample.
    EXPECT_EQ(out[2 * Sound::output_delay_frames], 2 * 1234);
    EXPECT_EQ(out.back(), 2 * 1234);
}

// --- A whole run, from the launcher to the title menu's quit entry -------------------------

struct QuitRun {
    const char* name;
    // true clicks the launcher's "NO Sound" box before Start.
    bool tick_no_sound;
};

class GameSoundQuitRun : public GameSound, public ::testing::WithParamInterface<QuitRun> {
protected:
    // A click is a mouse-down and a mouse-up at the same point, queued as UI events.
    void click(int x, int y)
    {
        rig.backend.push_ui_event({UiEvent::Type::mouse_down, x, y});
        rig.backend.push_ui_event({UiEvent::Type::mouse_up, x, y});
    }
};

// Runs main_program from the launcher: Start, five Down taps at frames 30, 34 … 46, then Enter at
// 60. It must end the program within 600 frames. With sound on, the first arguments of the plays
// are 1 five times (one per Down, the last one included) and then 2 for Enter. The close is the
// very next operation, and the device ends up closed.
TEST_P(GameSoundQuitRun, QuitEntryClosesTheLibraryRightAfterItsSample)
{
    if (GetParam().tick_no_sound)
        click(150, 91);  // "NO Sound"
    click(40, 62);       // "Start"
    for (int press = 0; press < 5; ++press)  // to the quit entry, and once more against its end
        rig.backend.tap_key(30 + 4 * press, key::down);
    rig.backend.tap_key(60, key::enter);
    ASSERT_EQ(rig.run_frames(600, [&] { main_program(g); }), test::RunEnd::program_end);

    std::vector<std::string> ops = operations(sound);
    ASSERT_FALSE(ops.empty());
    EXPECT_EQ(ops.back(), "close");
    if (GetParam().tick_no_sound) {
        EXPECT_EQ(ops, std::vector<std::string>{"close"});
        EXPECT_FALSE(device_calls_made(rig.backend));
        return;
    }
    std::vector<long long> played;
    for (const SoundCall& call : sound.calls())
        if (call.operation == "play")
            played.push_back(call.arguments.at(0));
    EXPECT_EQ(played, (std::vector<long long>{1, 1, 1, 1, 1, 2}));
    EXPECT_EQ(ops[ops.size() - 2], "play");
    EXPECT_EQ(ops.front(), "init");
    EXPECT_FALSE(sound.device_open());
}

// Names the instances SoundOff and SoundOn.
INSTANTIATE_TEST_SUITE_P(Launcher, GameSoundQuitRun,
                         ::testing::Values(QuitRun{"SoundOff", true}, QuitRun{"SoundOn", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- With the embedded media -----------------------------------------------------------------

class GameSoundWithMedia : public GameSound {
protected:
    // Skips when the build lacks the embedded sounds. Otherwise each test starts with the library
    // running and load_sounds already done.
    void SetUp() override
    {
        if (media::music_file() == nullptr || media::sample_file(1) == nullptr)
            GTEST_SKIP() << "the embedded sounds are not in this build";
        start_sound(g);
        load_sounds(g);
    }
};

// 17 calls in all. After init come music_load with the module's length, then the 12 sample loads
// by index with each file's byte count. Then music_play, volume 200 and order 19, which the module
// then reports as music_order::title.
TEST_F(GameSoundWithMedia, LoadsModuleThenSamplesInOrderThenStartsTheTitleMusic)
{
    const std::vector<SoundCall> calls(sound.calls().begin(), sound.calls().end());
    ASSERT_EQ(calls.size(), 1u + 1u + 12u + 3u);
    EXPECT_EQ(calls[1].operation, "music_load");
    EXPECT_EQ(calls[1].arguments.at(0), media::music_file()->length);
    ASSERT_NE(g.sound.music_module, 0);
    for (int index = 1; index <= SoundState::sample_count; ++index) {
        // init and music_load come first, so sample index i is call 1 + i.
        const SoundCall& call = calls[static_cast<std::size_t>(1 + index)];
        EXPECT_EQ(call.operation, "sample_load");
        EXPECT_EQ(call.arguments, (std::vector<long long>{index, media::sample_entry(index)->file_bytes()}));
        EXPECT_NE(*g.sound.sample_handle(index), 0) << index;
    }
    const long long music = g.sound.music_module;
    EXPECT_EQ(calls[14], (SoundCall{"music_play", {music}, 0}));
    EXPECT_EQ(calls[15], (SoundCall{"music_set_volume", {music, 200}, 0}));
    EXPECT_EQ(calls[16], (SoundCall{"music_set_order", {music, 19}, 0}));
    EXPECT_EQ(sound.music_order(g.sound.music_module), music_order::title);
}

// After each order is set and 1024 frames are rendered, the module still reports that order.
TEST_F(GameSoundWithMedia, SetMusicOrderMovesTheModule)
{
    SoundMixer& mixer = sound.mixer();
    std::vector<std::int16_t> out(2 * 1024);
    for (int order : {music_order::game, music_order::boss, music_order::end_of_game, music_order::title}) {
        set_music_order(g, order);
        EXPECT_EQ(sound.music_order(g.sound.music_module), order);
        mixer.render(out.data(), 1024);
        EXPECT_EQ(sound.music_order(g.sound.music_module), order) << "the section plays on";
    }
}

// 40 plays cycling through the 12 samples occupy all voice_count voices. The music must keep
// playing in the title section.
TEST_F(GameSoundWithMedia, FortyPlaysAtOnceKeepTheMusicPlaying)
{
    SoundMixer& mixer = sound.mixer();
    std::vector<std::int16_t> out(2 * 1024);
    for (int i = 0; i < 40; ++i)
        play_sample(g, 1 + i % SoundState::sample_count);
    EXPECT_EQ(sound.busy_voices(), Sound::voice_count);
    for (int buffer = 0; buffer < 200; ++buffer)  // about 4.6 s: the title section goes on
        mixer.render(out.data(), 1024);
    EXPECT_EQ(sound.playing_music(), g.sound.music_module);
    EXPECT_EQ(sound.music_order(g.sound.music_module), music_order::title);
    // out is overwritten by each render, so the peak covers only the last buffer. It must not be
    // silent.
    int peak = 0;
    for (std::int16_t v : out)
        peak = std::max(peak, std::abs(int{v}));
    EXPECT_GT(peak, 0);
}

}  // namespace
}  // namespace zv
