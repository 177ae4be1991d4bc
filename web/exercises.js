// The exercises of both programs, in the course's three groups: the one list that the page shows
// and that the learning-management packages are made from. `exercise` is the number each
// program takes on its command line.
export const exercises = [
  { group: "DC circuits (dcsolve)", program: "dcsolve", items: [
    { exercise: 1, name: "Series circuits one" }, { exercise: 2, name: "Series circuits two" },
    { exercise: 3, name: "Parallel circuits one" }, { exercise: 4, name: "Parallel circuits two" },
    { exercise: 5, name: "Combination circuits one" }, { exercise: 6, name: "Combination circuits two" },
    { exercise: 7, name: "Series circuits three" }, { exercise: 8, name: "Combination circuits three" }] },
  { group: "AC circuits (dcsolve)", program: "dcsolve", items: [
    { exercise: 9, name: "Series RC circuits" }, { exercise: 10, name: "Series RL circuits" },
    { exercise: 11, name: "Series RLC circuits" }, { exercise: 12, name: "Parallel RLC circuits" },
    { exercise: 13, name: "Parallel RC circuits" }, { exercise: 14, name: "Parallel RL circuits" }] },
  { group: "Drills and troubleshooting (dcdrill)", program: "dcdrill", items: [
    { exercise: 1, name: "Ohm's law drill" }, { exercise: 2, name: "Power calculations drill" },
    { exercise: 3, name: "Series troubleshooting" },
    { exercise: 4, name: "Fuse exercise (parallel troubleshooting)" },
    { exercise: 5, name: "Series-parallel troubleshooting" }] },
];
