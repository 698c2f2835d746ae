// Declarations of the implementations behind the exported entry points.
//
// Each implementation is zyr::NAME with exactly the type of the exported ::NAME
// in the public header, so a signature is written twice only: in the header
// and at the definition, and a mismatch fails to compile or link.
#pragma once

#include "zyrjp/zyrjp.h"

namespace zyr {
#define ZYR_EXPORT(name) decltype(::name) name;
#define ZYR_EXPORT_BY(name, impl0, impl1) decltype(::name) impl0, impl1;
#include "frame/exports.inc"
#undef ZYR_EXPORT
#undef ZYR_EXPORT_BY
}  // namespace zyr
