#pragma once

class ViewWindow;

// The three places of the home layout.
enum class HomePlace { kCircle, kGraph, kValues };

// Puts a view at its place in the home layout of a client area `inner_width`
// x `inner_height` twips: the circle view on the left two thirds at full
// height, the values view on the top half and the graph view on the bottom
// half of the right third.
void PlaceAtHome(ViewWindow& view, HomePlace place, double inner_width, double inner_height);
