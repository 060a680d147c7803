// Times the first play of each music track through the desktop's OpenAL backend, and plays one
// for a while so the output can be checked for gaps. Run it with OpenAL Soft's wave writer when
// there is no sound card (bench/run does):
//   ALSOFT_CONF=conf shindo7_audio_stall ASSETS [TRACK SECONDS]
// where conf holds "[general] drivers = wave" and "[wave] file = out.wav".
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "platform/backends/openal/OpenAlAudioBackend.h"

namespace {
long PeakRssKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s ASSETS [TRACK SECONDS]\n", argv[0]);
        return 2;
    }
    auto audio = OpenAlAudioBackend::Create(argv[1]);
    if (!audio) {
        std::fprintf(stderr, "no audio device\n");
        return 1;
    }
    const char* tracks[] = {"title",
                            "hirahira",
                            "elevator_move",
                            "kinkyuu_jisin",
                            "qwake",
                            "haikou",
                            "taihuu_00",
                            "taihuu_01",
                            "kaji",
                            "small_qwake",
                            "small_qwake02",
                            "small_qwake03",
                            "tozashita_kokoro",
                            "The_pain__never_ends"};
    using Clock = std::chrono::steady_clock;
    std::printf("%-22s %10s %12s\n", "first play", "ms", "peak RSS KB");
    for (const char* t : tracks) {
        const auto start = Clock::now();
        audio->SetClip(0, audio->LoadClip(std::string("audio/bgm/") + t));
        audio->SetLoop(0, true);
        audio->Play(0);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        std::printf("%-22s %10.2f %12ld\n", t, ms, PeakRssKb());
        audio->Stop(0);
    }
    if (argc >= 4) {
        const std::string track = argv[2];
        const double seconds = std::stod(argv[3]);
        audio->SetClip(0, audio->LoadClip("audio/bgm/" + track));
        audio->SetLoop(0, true);
        audio->Play(0);
        double maxBack = 0, last = 0;
        int wraps = 0;
        const auto end = Clock::now() + std::chrono::duration<double>(seconds);
        while (Clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
            const double p = audio->GetPlayPosition(0);
            if (p < last) ++wraps;
            maxBack = std::max(maxBack, last - p);
            last = p;
            if (!audio->IsPlaying(0)) {
                std::printf("stopped playing at %.3f s\n", p);
                return 1;
            }
        }
        std::printf(
            "%s played %.1f s looping: %d wraps, position %.3f s at the end, peak RSS %ld KB\n",
            track.c_str(), seconds, wraps, last, PeakRssKb());
        // A track played once: it stops playing when it has sounded to its end.
        const auto clip = audio->LoadClip("audio/bgm/small_qwake03");
        audio->SetClip(1, clip);
        audio->SetLoop(1, false);
        const auto begun = Clock::now();
        audio->Play(1);
        while (audio->IsPlaying(1) && Clock::now() < begun + std::chrono::seconds(30)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        std::printf("small_qwake03 played once: stopped after %.3f s (the file lasts %.3f s)\n",
                    std::chrono::duration<double>(Clock::now() - begun).count(),
                    clip->lengthSeconds);
    }
    return 0;
}
