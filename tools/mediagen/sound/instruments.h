#pragma once
#include "sound/it_format.h"

#include <cstddef>
#include <vector>

namespace mediagen {

// Instrument numbers of the module (1-based; each plays one sample, the crash's last).
enum Ins {
    ins_kick = 1,
    ins_snare,
    ins_closed_hat,
    ins_open_hat,
    ins_crash,
    ins_tom,
    ins_bass,
    ins_pad,
    ins_lead,
    ins_pluck,
    ins_strings,
    ins_bell,
    ins_brass,
    ins_count = ins_brass
};

// The synthesized samples in Ins order, all but the crash's, which comes last: its tail can
// take any length, so it fills the module out to its size.
std::vector<it::Sample> make_samples();
it::Sample make_crash(std::size_t frames);
// The instruments that shape them, in Ins order.
std::vector<it::Instrument> make_instruments();

}  // namespace mediagen
