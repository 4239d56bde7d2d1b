// What a left click does in the picture jigsaw: the exit picture's confirmation, picking up and
// dropping a piece or the preview picture, the draw order, the joins of a drop and the end
// buttons.
#include <cstdlib>

#include "framework.h"
#include "pendra.h"

namespace {

// The pixel-exact test of a picture drawn at (x, y) against the one-pixel probe at the pointer.
bool pointer_on(const rt::ImageRef& img, int x, int y) {
    // A picture or probe that is not loaded counts as not under the pointer, so nothing is hit
    // through a null image.
    return img && img_white &&
           rt::images_collide(img, x, y, 0, img_white, rt::mouse_x(), rt::mouse_y(), 0);
}

bool pointer_on_button(const img_type& button) {
    // A hidden button never answers a click, even while its image is still loaded.
    return button.visible != 0 && pointer_on(button.img, button.x, button.y);
}

// Joins piece nb, and the group it belongs to, into group g.
void join_into(int nb, int g) {
    const int old = pieces[nb].gp;
    // A loose piece takes g alone; otherwise every member of its old group is relabelled, so two
    // groups merge: with nb in group 2 and g = 5, all group-2 pieces become 5.
    if (old == 0) {
        pieces[nb].gp = g;
        return;
    }
    for (int i = 1; i <= n_pieces; ++i)
        if (pieces[i].gp == old) pieces[i].gp = g;
}

// A fitting pair of a dropped piece a and its neighbour nb: click, sparkle, join.
void join_pair(int a, int nb, int g, int& first) {
    play_click();
    add_sparkle(pieces[a], pieces[nb]);
    // Only the first neighbour joined is kept; move_group later aligns the new group on it.
    if (first == 0) first = nb;
    join_into(nb, g);
}

}  // namespace

// The branches are tried in order and a click does only the first that applies.
void jigsaw_click() {
    if (exit_asked == 1) {
        if (mouse_in(kExitX1, kExitY1, kExitX2, kExitY2) != 0) rt::end_program(0);
        // Any click outside the exit box just dismisses the question.
        exit_asked = 0;
    } else if (drag_piece != 0) {
        join_on_drop();
        // Joining first means the group brought to the front is the one formed by the drop.
        bring_group_to_front(drag_piece);
        drag_piece = 0;
    } else if (picture.visible != 0 && picture.carrying != 0) {
        picture.carrying = 0;
    } else if (picture.visible != 0 &&
               mouse_in(picture.x - 132, picture.y - 99, picture.x + 132, picture.y + 99) != 0) {
        picture.carrying = 1;
        picture.dx = rt::mouse_x() - picture.x;
        picture.dy = rt::mouse_y() - picture.y;
    } else if (const int p = jigsaw_piece_under_mouse(); p != 0) {
        drag_piece = p;
        bring_group_to_front(p);
        grab_dx = rt::mouse_x() - pieces[p].x;
        grab_dy = rt::mouse_y() - pieces[p].y;
    } else {
        // The end buttons answer only where no piece or picture took the click.
        if (pointer_on_button(btn_green)) {
            stop_music();
            jigsaw_pick_new_picture();
        }
        // With the puzzle solved, clearing won makes celebration_due true again, so the
        // celebration replays.
        if (pointer_on_button(btn_gold) && puzzle_solved() != 0) won = 0;
        if (pointer_on_button(btn_blue)) {
            stop_music();
            load_jigsaw();
        }
    }
    // Presses queued during this click are dropped.
    rt::flush_mouse();
}

int jigsaw_mouse_on_piece(int i) {
    return pointer_on(pieces[i].img, pieces[i].x, pieces[i].y) ? 1 : 0;
}

int jigsaw_piece_under_mouse() {
    // Scans from the last drawn, the topmost, down, so the piece on top wins an overlap.
    for (int k = n_pieces; k >= 1; --k)
        if (jigsaw_mouse_on_piece(order[k]) != 0) return order[k];
    return 0;
}

void bring_piece_to_front(int p) {
    int k = 1;
    while (k <= n_pieces && order[k] != p) ++k;
    if (k > n_pieces) return;
    // Later entries move down one and p goes last: order 3,1,2 with p = 3 becomes 1,2,3.
    for (; k < n_pieces; ++k) order[k] = order[k + 1];
    order[n_pieces] = p;
}

void bring_group_to_front(int p) {
    const int g = pieces[p].gp;
    if (g == 0) {
        bring_piece_to_front(p);
        return;
    }
    // Members go forward in piece-number order, so the highest-numbered ends on top.
    for (int i = 1; i <= n_pieces; ++i)
        if (pieces[i].gp == g) bring_piece_to_front(i);
}

void join_on_drop() {
    const int d = drag_piece;
    const int g = pieces[d].gp;
    // A fresh number even for a grouped drop; group numbers are never reused.
    const int G = group_count + 1;
    int first = 0;
    if (g == 0) {
        for (const int nb : {pieces[d].n, pieces[d].e, pieces[d].w, pieces[d].s})
            if (nb > 0 && pieces_fit(d, nb) != 0) join_pair(d, nb, G, first);
        // The dropped piece joins only if some neighbour fitted.
        if (first > 0) pieces[d].gp = G;
    } else {
        for (int i = 1; i <= n_pieces; ++i) {
            if (pieces[i].gp != g) continue;
            for (const int nb : {pieces[i].n, pieces[i].e, pieces[i].w, pieces[i].s})
                if (nb > 0 && pieces[nb].gp != g && pieces_fit(i, nb) != 0)
                    join_pair(i, nb, G, first);
        }
        // The old group is relabelled only after every join.
        if (first > 0)
            for (int i = 1; i <= n_pieces; ++i)
                if (pieces[i].gp == g) pieces[i].gp = G;
    }
    if (first > 0) {
        group_count = G;
        // The whole group snaps to the first neighbour's offset, so the join lines up exactly.
        move_group(G, first);
    }
}

int pieces_fit(int a, int b) {
    const piece_type& pa = pieces[a];
    const piece_type& pb = pieces[b];
    // How far the pair's offset differs from their home offset: with 12 pieces the tolerance is
    // (370 - 12) / 7 = 51, so a pair 30 pixels off fits.
    const int dx = (pa.x - pb.x) - (pa.x0 - pb.x0);
    const int dy = (pa.y - pb.y) - (pa.y0 - pb.y0);
    return std::abs(dx) < join_tolerance && std::abs(dy) < join_tolerance ? 1 : 0;
}

void move_group(int g, int ref) {
    // Group 0 means loose; going on would move every loose piece.
    if (g <= 0) return;
    const int ox = pieces[ref].x - pieces[ref].x0;
    const int oy = pieces[ref].y - pieces[ref].y0;
    for (int i = 1; i <= n_pieces; ++i) {
        if (pieces[i].gp != g) continue;
        pieces[i].x = pieces[i].x0 + ox;
        pieces[i].y = pieces[i].y0 + oy;
    }
}
