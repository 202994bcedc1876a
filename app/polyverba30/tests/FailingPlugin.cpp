// A filter library with all nine exports that fails its run: PFPStart fails
// for the text "start", PFPDone for any other.
#include <string>

#include "filters/FilterPlugin.h"
#include "textutil/TextConvert.h"

// Fills every out-parameter with a NewWideZ string and reports success. The name is "Failing" and
// the other five are empty, and PFPFreeStr below releases each one.
PFP_EXPORT pv::PFPBool PFPGetInfo(pv::PFPChar** name, pv::PFPChar** version,
                                  pv::PFPChar** description, pv::PFPChar** author,
                                  pv::PFPChar** email, pv::PFPChar** reserved) {
    *name = pv::NewWideZ(u"Failing");
    for (pv::PFPChar** out : {version, description, author, email, reserved})
        *out = pv::NewWideZ(u"");
    return 1;
}

// Fails only when the text is exactly "start", so a test can make a run stop at its first call;
// any other text passes here and fails at PFPDone instead.
PFP_EXPORT pv::PFPBool PFPStart(const pv::PFPChar* const* text) {
    return std::u16string(*text) != u"start";
}

// Hands back a null unit and succeeds, so there is nothing to set between PFPStart and PFPDone.
PFP_EXPORT pv::PFPBool PFPGetNextTextUnit(pv::PFPChar** unit) {
    *unit = nullptr;
    return 1;
}

PFP_EXPORT pv::PFPBool PFPSetCurrentUnit(const pv::PFPChar* const*) { return 1; }

// Fails every time with a null document.
PFP_EXPORT pv::PFPBool PFPDone(pv::PFPChar** document) {
    *document = nullptr;
    return 0;
}

PFP_EXPORT pv::PFPBool PFPSetOptions() { return 0; }
PFP_EXPORT pv::PFPBool PFPIsOptions() { return 0; }

PFP_EXPORT pv::PFPBool PFPGetStatus(int32_t* status, int32_t* percent) {
    *status = 0;
    *percent = 0;
    return 1;
}

PFP_EXPORT void PFPFreeStr(pv::PFPChar** text) { pv::FreeWideZ(*text); }
