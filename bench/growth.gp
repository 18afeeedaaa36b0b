# Time against file size for every reader, on log-log axes. Run by
# scripts/bench with `data` (the benchmark's times.dat) and `out` (the SVG).
set terminal svg size 760,480 font "sans,12" background "white"
set output out
set logscale xy
set xlabel "file size (bytes)"
set ylabel "median time of load + lookup (s)"
set key top left noenhanced
set grid
set format y "10^{%T}"
set format x "10^{%T}"
set title "solid: 1, 64, 1024, 3435 chassis; dashed: one section of 1000, 10000, 100000 items"
readers = int(system("head -1 '".data."' | awk -F'\"' '{print (NF - 1) / 2}'"))
plot for [r = 1:readers] data index 0 using 1:(column(r + 1)) with linespoints lw 2 pt 7 lc r \
       title columnheader(r + 1), \
     for [r = 1:readers] data index 1 every ::1 using 1:(column(r + 1)) with linespoints lw 2 pt 5 dt 2 lc r \
       notitle
