/*
 * Converts a font record field by field between the settings' form and the grid's, one function
 * for each direction. Each fills a new value and returns it, leaving its input untouched.
 */
#pragma once
// The settings' font record and the grid's font description hold the same
// fields; these copy one into the other.
#include <cstring>

#include "platform/ui/types.h"
#include "propgrid/log_font.h"

inline plat::ui::LogFont ToGridFont(const LOGFONTA& in) {
    plat::ui::LogFont out;
    out.lfHeight = in.lfHeight;
    out.lfWidth = in.lfWidth;
    out.lfEscapement = in.lfEscapement;
    out.lfOrientation = in.lfOrientation;
    out.lfWeight = in.lfWeight;
    out.lfItalic = in.lfItalic;
    out.lfUnderline = in.lfUnderline;
    out.lfStrikeOut = in.lfStrikeOut;
    out.lfCharSet = in.lfCharSet;
    out.lfOutPrecision = in.lfOutPrecision;
    out.lfClipPrecision = in.lfClipPrecision;
    out.lfQuality = in.lfQuality;
    out.lfPitchAndFamily = in.lfPitchAndFamily;
    // The byte count is the destination's, so the source array must be at least that large.
    std::memcpy(out.lfFaceName, in.lfFaceName, sizeof(out.lfFaceName));
    // A name that fills the whole array loses its last character here, so the text always ends in
    // a zero.
    out.lfFaceName[sizeof(out.lfFaceName) - 1] = '\0';
    return out;
}

inline LOGFONTA FromGridFont(const plat::ui::LogFont& in) {
    LOGFONTA out;
    // The record's numbers are exactly 32 bits wide; the casts spell out the conversion from the
    // grid's own integer type.
    out.lfHeight = static_cast<std::int32_t>(in.lfHeight);
    out.lfWidth = static_cast<std::int32_t>(in.lfWidth);
    out.lfEscapement = static_cast<std::int32_t>(in.lfEscapement);
    out.lfOrientation = static_cast<std::int32_t>(in.lfOrientation);
    out.lfWeight = static_cast<std::int32_t>(in.lfWeight);
    out.lfItalic = in.lfItalic;
    out.lfUnderline = in.lfUnderline;
    out.lfStrikeOut = in.lfStrikeOut;
    out.lfCharSet = in.lfCharSet;
    out.lfOutPrecision = in.lfOutPrecision;
    out.lfClipPrecision = in.lfClipPrecision;
    out.lfQuality = in.lfQuality;
    out.lfPitchAndFamily = in.lfPitchAndFamily;
    std::memcpy(out.lfFaceName, in.lfFaceName, sizeof(out.lfFaceName));
    out.lfFaceName[sizeof(out.lfFaceName) - 1] = '\0';
    return out;
}
