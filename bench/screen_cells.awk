# The number of cells that differ between two captures of a tmux pane
# (capture-pane -p -e): a cell is its character with its colours and
# attributes. Run with LC_ALL=C: UTF-8 continuation bytes join their cell.
#
#   LC_ALL=C awk -f bench/screen_cells.awk BEFORE AFTER
function sgr(params,   n, p, i, c, v) {
  n = split(params, p, ";")
  if (n == 0) { n = 1; p[1] = 0 }
  for (i = 1; i <= n; i++) {
    c = p[i] + 0
    if (c == 0) { fg = "d"; bg = "d"; fl = "" }
    else if (c == 38 || c == 48) {
      if (p[i + 1] == 5) { v = "5:" p[i + 2]; i += 2 }
      else { v = "2:" p[i + 2] ":" p[i + 3] ":" p[i + 4]; i += 4 }
      if (c == 38) fg = v; else bg = v
    }
    else if ((c >= 30 && c <= 37) || (c >= 90 && c <= 97)) fg = c
    else if (c == 39) fg = "d"
    else if ((c >= 40 && c <= 47) || (c >= 100 && c <= 107)) bg = c
    else if (c == 49) bg = "d"
    else if (c >= 1 && c <= 9) { if (index(fl, c) == 0) fl = fl c }
    else if (c >= 21 && c <= 29) { gsub(c - 20, "", fl); if (c == 22) gsub(/[12]/, "", fl) }
  }
}
function flags(   k, s) { s = ""; for (k = 1; k <= 9; k++) if (index(fl, k)) s = s k; return s }
FNR == 1 { file++; fg = "d"; bg = "d"; fl = "" }
{
  col = 0
  line = $0
  len = length(line)
  for (i = 1; i <= len; i++) {
    ch = substr(line, i, 1)
    if (ch == "\033" && substr(line, i + 1, 1) == "[") {
      j = i + 2
      while (j <= len && substr(line, j, 1) !~ /[@-~]/) j++
      if (substr(line, j, 1) == "m") sgr(substr(line, i + 2, j - i - 2))
      i = j
      continue
    }
    if (ch >= "\200" && ch < "\300" && col > 0) { cell[file, FNR, col] = cell[file, FNR, col] ch; continue }
    col++
    cell[file, FNR, col] = fg "/" bg "/" flags() "|" ch
  }
  if (FNR > rows) rows = FNR
  if (col > cols) cols = col
}
END {
  blank = "d/d/| "
  for (r = 1; r <= rows; r++) for (c = 1; c <= cols; c++) {
    a = ((1, r, c) in cell) ? cell[1, r, c] : blank
    b = ((2, r, c) in cell) ? cell[2, r, c] : blank
    if (a != b) n++
  }
  print n + 0
}
