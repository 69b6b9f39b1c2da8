; arcs in both directions, a full circle and an incremental section
G21 G90
G0 X0 Y0 Z2
G1 Z-0.5 F300
G2 X20 Y0 I10 J0
G3 X40 Y0 I10 J0
G2 X40 Y0 I-5 J0 (full circle)
G91
G1 X5
G3 X5 Y5 I0 J5
G90
G0 Z10
M5
