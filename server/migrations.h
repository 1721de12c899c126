// The database's schema, step by step: each step is numbered, runs once,
// and is never changed after it has shipped; a new need is a new step.
#pragma once

#include <string_view>

#include "server/database.h"

struct Migration {
  int number;
  std::string_view sql;  // {key} and {big} stand for the database's own words
};

// Every step, in order.
const Migration* Migrations(std::size_t* count);

// Brings the database up to the last step, each step in a transaction of
// its own with its number recorded; the number it stands at.
int Migrate(Database& db);
