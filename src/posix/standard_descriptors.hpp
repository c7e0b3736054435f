#pragma once
// Standard input, output and error that were closed when the program started.
//
// A closed standard descriptor is a free number, and the first descriptor the process opens for
// itself (a pipe, a file) would take it: the program would read its own pipe as its keyboard or
// write its texts into its printer file. So each closed one is opened at the very start onto a
// device that behaves as the closed descriptor would: standard input onto /dev/null, whose
// input ends at once (the program then ends as at the end of redirected input), standard output
// and standard error onto /dev/full, where every write fails (nothing can be shown, so the
// program runs as with a redirected output whose failed writes it ignores).

namespace tivora {

// Fills the closed standard descriptors as above; call before anything opens a descriptor.
void fill_closed_standard_descriptors();

}  // namespace tivora
