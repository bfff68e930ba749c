/*
 * Wraps one libopenmpt module handle. load creates it from a memory image and sets it to repeat
 * without end. render reads interleaved 16-bit stereo at output_rate, and the order and row calls
 * query or move its position. Module owns the handle and destroys it in its destructor.
 */
#include <libopenmpt/libopenmpt.h>

#include "platform/sound_mixer.h"

namespace zv::sound_detail {

std::unique_ptr<Module> Module::load(const std::uint8_t* data, std::size_t length)
{
    // Null or empty input is refused before libopenmpt is called.
    if (data == nullptr || length == 0)
        return nullptr;
    int error = 0;
    openmpt_module* module = openmpt_module_create_from_memory2(
        data, length, openmpt_log_func_silent, nullptr, openmpt_error_func_ignore, nullptr, &error, nullptr, nullptr);
    if (module == nullptr)
        return nullptr;
    // The sections repeat by their own jumps; the module itself never ends.
    openmpt_module_set_repeat_count(module, -1);
    return std::unique_ptr<Module>(new Module(module));
}

Module::~Module()
{
    openmpt_module_destroy(module_);
}

std::size_t Module::render(std::int16_t* out, std::size_t frames)
{
    return openmpt_module_read_interleaved_stereo(module_, output_rate, frames, out);
}

void Module::jump_to_order(int order)
{
    // A jump always lands on row 0 of that order position.
    openmpt_module_set_position_order_row(module_, order, 0);
}

int Module::current_order() const
{
    return openmpt_module_get_current_order(module_);
}

int Module::current_row() const
{
    return openmpt_module_get_current_row(module_);
}

int Module::order_count() const
{
    return openmpt_module_get_num_orders(module_);
}

}  // namespace zv::sound_detail
