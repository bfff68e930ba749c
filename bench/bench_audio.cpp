// What one audio callback costs: a 1024-frame buffer (23.2 ms of sound at 44100 Hz), mixed
// from the game's real module and samples.
#include <benchmark/benchmark.h>

#include <vector>

#include "game/media/sound_catalogue.h"
#include "platform/headless/headless_backend.h"
#include "platform/sound.h"

namespace {

constexpr std::size_t buffer_frames = 1024;
constexpr double buffer_seconds = static_cast<double>(buffer_frames) / 44100.0;

struct Loaded {
    zv::HeadlessBackend backend;
    zv::Sound sound{backend};
    int music = 0;
    std::vector<int> samples;

    Loaded()
    {
        if (const zv::media::EmbeddedFile* file = zv::media::music_file())
            music = sound.music_load(file->data, file->length);
        for (int index = 1; index <= zv::media::sample_count; ++index)
            if (const zv::media::EmbeddedFile* file = zv::media::sample_file(index))
                if (int handle = sound.sample_load(index, file->data, file->length))
                    samples.push_back(handle);
    }

    void fill_voices()
    {
        for (std::size_t i = 0; sound.busy_voices() < zv::Sound::voice_count; ++i)
            sound.play(samples[i % samples.size()]);
    }

    // More plays than free voices: each of these takes a voice that is sounding.
    void steal_voices(int plays)
    {
        for (int i = 0; i < plays; ++i)
            sound.play(samples[static_cast<std::size_t>(i) % samples.size()]);
    }
};

// The mixing time as a percentage of the time the buffer takes to play (an inverted rate, so
// the benchmark library prints it with an "s" after it).
void report(benchmark::State& state)
{
    state.counters["percent_of_buffer"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * buffer_seconds / 100.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void run(benchmark::State& state, bool music, bool voices, int steals = 0)
{
    Loaded loaded;
    if ((music && loaded.music == 0) || (voices && loaded.samples.empty())) {
        state.SkipWithError("the embedded sounds are missing");
        return;
    }
    if (music) {
        loaded.sound.music_play(loaded.music);
        loaded.sound.music_set_volume(loaded.music, 200);
        loaded.sound.music_set_order(loaded.music, 19);
    }
    std::vector<std::int16_t> out(buffer_frames * 2);
    for (auto _ : state) {
        if (voices) {
            state.PauseTiming();
            loaded.fill_voices();
            loaded.steal_voices(steals);
            state.ResumeTiming();
        }
        loaded.sound.mixer().render(out.data(), buffer_frames);
        benchmark::DoNotOptimize(out.data());
    }
    report(state);
}

void BM_Callback_ModuleAnd32Voices(benchmark::State& state) { run(state, true, true); }
void BM_Callback_ModuleOnly(benchmark::State& state) { run(state, true, false); }
void BM_Callback_32VoicesOnly(benchmark::State& state) { run(state, false, true); }
// Busy play at its worst: every callback, eight new sounds take voices that are still sounding.
void BM_Callback_ModuleAnd32VoicesWith8Steals(benchmark::State& state) { run(state, true, true, 8); }

BENCHMARK(BM_Callback_ModuleAnd32Voices)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Callback_ModuleOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Callback_32VoicesOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Callback_ModuleAnd32VoicesWith8Steals)->Unit(benchmark::kMicrosecond);

}  // namespace
