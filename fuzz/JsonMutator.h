// A mutator that knows JSON: it parses the input, changes the document the way a careless
// editor or an attacker would (a value of another type, a number at the edge of what any
// reader accepts, a field dropped, a field or element repeated, a value copied from elsewhere
// in the document) and writes it back, so that most mutants get past the parser and into the
// loaders. Inputs that are not JSON fall back to libFuzzer's byte mutations.
//
// A harness uses it by including this header once and defining LR_FUZZ_JSON_MUTATOR before.
#pragma once
#include <cstddef>
#include <cstdint>

namespace fuzz {

// Mutates data[0..size) in place into at most maxSize bytes; returns the new size.
size_t mutateJson(uint8_t* data, size_t size, size_t maxSize, unsigned seed);

}  // namespace fuzz

#ifdef LR_FUZZ_JSON_MUTATOR
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
    return fuzz::mutateJson(data, size, maxSize, seed);
}
#endif
