#pragma once
#include "sound/it_format.h"

#include <vector>

namespace mediagen {

// Instrument numbers of the module (1-based, each plays the sample of the same number).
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

// The synthesized samples and the instruments that shape them, in Ins order.
std::vector<it::Sample> make_samples();
std::vector<it::Instrument> make_instruments();

}  // namespace mediagen
