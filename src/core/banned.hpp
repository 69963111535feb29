#pragma once
// What game code must not call, and why. `.ci/banned-calls` reads the patterns
// below (one per "banned:" line, an extended regular expression) and fails CI
// when any of them appears in src/ outside the listed exceptions; "banned-in-game:"
// lines hold for src/ only (the asset generator runs on the build machine alone).
//
// banned: \b(std::)?s?rand[[:space:]]*\(      -- one seeded engine per game (runtime/random.hpp)
// banned: uniform_(int|real)_distribution     -- results differ between standard libraries
// banned: \bprintf[[:space:]]*\(             -- log through platform/log.hpp
// banned: (^|[^_[:alnum:]])new[[:space:]]+[A-Za-z_:<>]+[[:space:]]*[\(\{;\[]  -- raw new: use make_unique / containers
// banned: (^|[^_[:alnum:]])delete[[:space:]]+[A-Za-z_]      -- raw delete
// banned-in-game:
// \bstd::(sin|cos|tan|asin|acos|atan|atan2|sinh|cosh|tanh|asinh|acosh|atanh|exp|exp2|expm1|log|log2|log10|log1p|pow|hypot|cbrt|erf|erfc|tgamma|lgamma)f?[[:space:]]*\(
// -- C libraries differ in the last bit: maths/maths.hpp banned-in-game:
// (^|[^_.:>[:alnum:]])(sin|cos|tan|asin|acos|atan|atan2|sinh|cosh|tanh|exp|exp2|expm1|log2|log10|log1p|pow|hypot|cbrt)f?[[:space:]]*\(
// -- the C library's own, likewise banned-outside-platform: #[[:space:]]*include[[:space:]]*[<"]SDL  -- only
// src/platform/ talks to SDL
