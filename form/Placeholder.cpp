// Keeps the library non-empty until the pages arrive.
