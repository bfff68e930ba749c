/*
 * Turns a list of preferred font family names into a font file path through fontconfig, trying
 * each name in order and falling back to the default sans-serif.
 */
#include "platform/sdl/font_lookup.h"

#include <fontconfig/fontconfig.h>

#include <strings.h>

namespace zv::sdl {

namespace {

struct Match {
    std::string family;
    std::string file;
};

Match match_font(const char* pattern_text)
{
    Match result;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(pattern_text));
    if (!pattern)
        return result;
    // The substitutions fill in what the parsed pattern leaves open, so FcFontMatch has a complete
    // pattern to score against.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult outcome = FcResultNoMatch;
    if (FcPattern* font = FcFontMatch(nullptr, pattern, &outcome)) {
        FcChar8* value = nullptr;
        if (FcPatternGetString(font, FC_FAMILY, 0, &value) == FcResultMatch)
            result.family = reinterpret_cast<const char*>(value);
        if (FcPatternGetString(font, FC_FILE, 0, &value) == FcResultMatch)
            result.file = reinterpret_cast<const char*>(value);
        FcPatternDestroy(font);
    }
    FcPatternDestroy(pattern);
    return result;
}

}  // namespace

std::string find_font_file(const std::vector<std::string>& families)
{
    if (!FcInit())
        return {};
    for (const std::string& family : families) {
        const Match m = match_font(family.c_str());
        // FcFontMatch returns its nearest font even for a family the system lacks, so a match
        // counts only when its family equals the requested one, ignoring case.
        if (!m.file.empty() && strcasecmp(m.family.c_str(), family.c_str()) == 0)
            return m.file;
    }
    return match_font("sans-serif").file;
}

}  // namespace zv::sdl
