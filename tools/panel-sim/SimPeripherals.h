#pragma once
// The simulated panel's wireless receiver, bus power supplies and card
// readers: the deletion (0x69) and restore (0x6A) commands that change the
// receiver's registration, and a set of enrolled devices for trying the
// pages by hand. The blocks themselves are plain configuration memory.
#include "PanelSimulator.h"

namespace orvane::sim {

// Replaces the built-in acknowledgement of 0x69 and 0x6A:
//   0x69 0x00 m5 m4 m3 m2 m1 m0   clears the device byte of every slot whose
//                                 bit is set (slot p at bit p mod 8 of m[p/8])
//   0x6A                          the receiver's factory settings: no slot
//                                 enrolled, every block at its default
void installPeripherals(PanelSimulator& sim);

// The receiver's factory settings, as 0x6A leaves them.
void loadWirelessDefaults(PanelSimulator& sim);

// A few enrolled devices of every kind (one of a kind the program has no
// name for), power-supply and card-reader settings.
void loadPeripheralDemo(PanelSimulator& sim);

}  // namespace orvane::sim
