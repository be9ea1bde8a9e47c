// The playability runs' greedy player, compiled into this binary too so the
// scenarios play with the same chooser rather than a copy of it.
#include "play/playability/GreedyPlayer.cpp"
