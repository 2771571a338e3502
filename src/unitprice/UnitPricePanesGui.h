#pragma once

class KindPanes;

// Registers the pane of a unit-price file: its window in the top-left pane.
void UnitPricePanes_Register(KindPanes& panes);
