// The one source of the targets that hold the tests' precompiled headers: the header is what
// they build, and every test executable reuses it.
