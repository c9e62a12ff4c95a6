/*
 * Reads the rows of a save folder's SQLite store and turns each value into text according to its
 * stored kind: 0 as a whole number, 1 as a float, the rest as text. A failure at any stage gives
 * no result, while a table without rows gives an empty list, so callers can tell the two apart.
 */
#include "apps/game/SavedPrefs.h"

#include <sqlite3.h>

#include <system_error>

#include "engine/log/FloatText.h"

namespace game_app {

std::optional<std::vector<SavedPref>> ReadSavedPrefs(const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / "prefs.db";
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  sqlite3* db = nullptr;
  // Read and write (never create), so that closing the last connection tidies the journal away.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    // SQLite usually hands out a handle even when opening fails, and it has to be released too.
    sqlite3_close(db);
    return std::nullopt;
  }
  std::optional<std::vector<SavedPref>> prefs;
  sqlite3_stmt* rows = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs ORDER BY key", -1, &rows, nullptr) == SQLITE_OK) {
    prefs.emplace();
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(rows)) == SQLITE_ROW) {
      SavedPref pref;
      const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
      // The byte count is asked after the text, since fetching the text may convert the value.
      // Using the count keeps zero bytes inside a key; a null column gives an empty key.
      pref.key.assign(key ? key : "", static_cast<std::size_t>(sqlite3_column_bytes(rows, 0)));
      switch (sqlite3_column_int(rows, 1)) {
        case 0:
          pref.text = std::to_string(sqlite3_column_int64(rows, 2));
          break;
        case 1:
          pref.text = engine::FloatText(static_cast<float>(sqlite3_column_double(rows, 2)));
          break;
        default: {
          const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(rows, 2));
          pref.text.assign(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(rows, 2)));
        }
      }
      prefs->push_back(std::move(pref));
    }
    // A read that stopped on an error is dropped whole, so a partial list is not mistaken for the
    // full one.
    if (rc != SQLITE_DONE) prefs.reset();
  }
  // The statement goes first, because sqlite3_close refuses a connection that still has one open.
  // Finalizing null does nothing.
  sqlite3_finalize(rows);
  sqlite3_close(db);
  return prefs;
}

}  // namespace game_app
