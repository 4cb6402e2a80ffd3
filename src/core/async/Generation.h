#pragma once
// Tells an answer meant for something since replaced from one for what is current: each replacement
// (a new page in the model, a new list load, another page fetched ahead) advances the generation, and
// whoever asks keeps the generation it asked in; an answer for an older one is dropped.

namespace pianta {

class Generation {
  public:
    using Stamp = unsigned long;

    Stamp current() const { return current_; }
    // What was current is replaced: answers stamped before are stale from now on.
    Stamp advance() { return ++current_; }
    bool isCurrent(Stamp stamp) const { return stamp == current_; }

  private:
    Stamp current_ = 0;
};

} // namespace pianta
