#pragma once
// The ways of reaching the panel: the link's chosen medium and the
// communication page's choice are the same value.
namespace orvane {

enum class Medium { Modem, Interface, Tcp, Cloud };

}  // namespace orvane
