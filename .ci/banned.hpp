#pragma once
// What game code must not call, and why. `.ci/banned-calls` reads the patterns
// below (one per "banned:" line, an extended regular expression) and fails CI
// when any of them appears in src/ outside the listed exceptions.
//
// banned: \b(std::)?s?rand[[:space:]]*\(      -- one seeded engine per game (runtime/random.hpp)
// banned: uniform_(int|real)_distribution     -- results differ between standard libraries
// banned: \bprintf[[:space:]]*\(             -- log through platform/log.hpp
// banned: (^|[^_[:alnum:]])new[[:space:]]+[A-Za-z_:<>]+[[:space:]]*[\(\{;\[]  -- raw new: use make_unique / containers
// banned: (^|[^_[:alnum:]])delete[[:space:]]+[A-Za-z_]      -- raw delete
// banned-outside-platform: #[[:space:]]*include[[:space:]]*[<"]SDL  -- only src/platform/ talks to SDL
